/*
 * On Awake, loads one material per entry of resetTargets, assigns it to the entry's renderers and
 * images, and destroys the component. The entries are filled through the fields registered at the
 * end.
 */
#include "util/ShaderResetter.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Image.h"

void ShaderResetter::Awake() {
    if (!reseted) {
        for (const ResetTarget& target : resetTargets) {
            auto shader = engine::Resources::Load<engine::Material>(target.shaderName);
            if (!shader) {
                engine::Log::Warning(target.shaderName + " not exists shader.");
                // Skips just this entry: its renderers and images keep their materials, and later
                // entries are still handled.
                continue;
            }
            // The loaded material is shared by the whole entry, not copied; empty references are
            // passed over.
            for (const auto& r : target.renderers)
                if (r) r->material = shader;
            for (const auto& image : target.images)
                if (image) image->material = shader;
        }
        reseted = true;
    }
    engine::Destroy(this);
}

RADISH_STRUCT(ResetTarget) {
    t.Field("shaderName", &ResetTarget::shaderName)
        .Field("renderers", &ResetTarget::renderers)
        .Field("images", &ResetTarget::images);
}

RADISH_COMPONENT(ShaderResetter, engine::Component) {
    t.Field("resetTargets", &ShaderResetter::resetTargets);
}
