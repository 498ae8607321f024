/*
 * Sorts a costume into one of three kinds and dresses one cell of the collection to match.
 * Initialize works the kind out once and sets lock, badges and icon from it; the cell keeps that
 * kind until Initialize runs again. SetWorn then moves only the frame and the new badge.
 */
#include "game/meta/AvatarNode.h"

#include <algorithm>

#include "engine/core/Registry.h"
#include "engine/ui/Button.h"
#include "game/data/GameData.h"
#include "game/data/Records.h"
#include "game/meta/AvatarIcon.h"

RADISH_COMPONENT(AvatarNode, engine::Component) {
    t.Field("button", &AvatarNode::button)
        .Field("lockObject", &AvatarNode::lockObject)
        .Field("iconPivot", &AvatarNode::iconPivot)
        .Field("newObject", &AvatarNode::newObject)
        .Field("selectObject", &AvatarNode::selectObject)
        .Field("silhouetteIcon", &AvatarNode::silhouetteIcon)
        .Field("adIcon", &AvatarNode::adIcon);
}

static void Show(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

// Ownership is tested first, so an owned costume is Owned whether or not its condition is met.
AvatarNode::Kind AvatarNode::KindOf(const GameData& gameData, const AvatarData& avatarData) {
    if (gameData.HasAvatar(avatarData)) return Kind::Owned;
    return avatarData.CheckGetAvatar(gameData) ? Kind::Unlockable : Kind::Locked;
}

int AvatarNode::Id() const { return avatarData ? avatarData->id : 0; }

// The avatar must not be null. Each call adds an icon and a click listener, so a cell is meant to
// be filled once.
void AvatarNode::Initialize(const GameData& gameData, std::shared_ptr<AvatarData> avatar, Action onClick) {
    avatarData = std::move(avatar);
    kind = KindOf(gameData, *avatarData);
    const bool locked = kind == Kind::Locked;
    const bool isNew = std::find(gameData.newAvatarIdList.begin(), gameData.newAvatarIdList.end(),
                                 avatarData->id) != gameData.newAvatarIdList.end();
    Show(lockObject, locked);
    Show(adIcon, kind == Kind::Unlockable);
    Show(newObject, isNew);
    Show(selectObject, false);
    const bool secret = locked && avatarData->silhouette;
    Show(silhouetteIcon, secret);
    if (engine::GameObject* icon = AvatarIcon::Create(*avatarData, iconPivot.get()))
        if (secret) AvatarIcon::Blacken(*icon);
    if (button) button->onClick.AddListener(ActionExtensions::OrEmpty(std::move(onClick)));
}

void AvatarNode::SetWorn(bool worn) {
    // Wearing clears the new badge; taking the frame off does not bring it back.
    if (worn) Show(newObject, false);
    Show(selectObject, worn);
}
