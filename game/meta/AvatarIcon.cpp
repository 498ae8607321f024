/*
 * Makes a costume's icon under a given transform and can turn it into a silhouette; a caller
 * creates the icon first, checks it for null, then blackens it.
 */
#include "game/meta/AvatarIcon.h"

#include "engine/core/Content.h"
#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "game/data/Records.h"

namespace AvatarIcon {

engine::GameObject* Create(const AvatarData& avatarData, engine::Transform* pivot) {
    std::shared_ptr<engine::Prefab> icon = avatarData.GetIconTemplate();
    if (!icon) {
        engine::Log::Error("avatar id " + std::to_string(avatarData.id) + ": no icon \"AvatarIcons/" +
                           avatarData.templateName + "\"");
        return nullptr;
    }
    return engine::Instantiate(icon, pivot);
}

void Blacken(engine::GameObject& icon) {
    for (engine::Image* image : icon.GetComponentsInChildren<engine::Image>(true)) {
        // The search includes the root's own image, so it is skipped by identity.
        if (image->gameObject() == &icon) continue;
        image->color = {0, 0, 0, image->color.a};
    }
}

}  // namespace AvatarIcon
