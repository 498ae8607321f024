/*
 * Applies one background row to the scenery's renderers. Each picture is handled separately, so
 * one that is missing does not stop the others or the cloud tint.
 */
#include "game/climb/StageScenery.h"

#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/core/Resources.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"

RADISH_COMPONENT(StageScenery, engine::Component) {
    t.Field("sky", &StageScenery::sky)
        .Field("farHills", &StageScenery::farHills)
        .Field("farFields", &StageScenery::farFields)
        .Field("clouds", &StageScenery::clouds);
}

namespace {
void ShowPicture(engine::SpriteRenderer* renderer, const std::string& path) {
    if (!renderer || path.empty()) return;
    // A failed load is logged and the renderer keeps the sprite it had.
    if (auto sprite = engine::Resources::Load<engine::Sprite>(path))
        renderer->sprite = sprite;
    else
        engine::Log::Error("StageScenery: no picture " + path);
}
}  // namespace

void StageScenery::ShowTheme(const BackgroundData& row) {
    ShowPicture(sky.get(), row.sky);
    ShowPicture(farHills.get(), row.farHills);
    ShowPicture(farFields.get(), row.farFields);
    // An empty colour leaves the clouds as they are and is never parsed.
    if (row.cloudColor.empty()) return;
    const engine::Color tint = BackgroundData::StringToColor(row.cloudColor);
    for (auto& cloud : clouds)
        if (cloud) cloud->color = tint;
}
