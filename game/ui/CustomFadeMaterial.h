#pragma once
// Cross-fades a picture to a new sprite through its material, which blends two textures:
// "_MainTex" (shown), "_SubTex" (incoming) and "_TexLerp" (0 shows "_MainTex", 1 "_SubTex").
// The picture is a world sprite renderer if the object has one, else a UI image. The
// cross-fade runs on the smoothed scaled frame time.
//
// This component keeps the material's three properties; a world sprite renderer draws the
// blend of the two textures from them (a UI image shows the outgoing picture until the end).
// The sprite renderer is switched to the new sprite when a cross-fade ends.
//
//   picture->Change(nextSprite, 0.3f, [] { ShowName(); });
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "util/ActionExtensions.h"
#include "util/RoutineHandle.h"

namespace engine {
class Material;
class Sprite;
class SpriteRenderer;
}  // namespace engine

class CustomFadeMaterial : public engine::Component {
public:
    std::shared_ptr<engine::Material> material;
    std::string material_TexLerp = "_TexLerp";
    RoutineHandle routine;
    engine::Ref<engine::SpriteRenderer> spriteRenderer;       // set when the picture is a world sprite
    Action changeCallback = ActionExtensions::EmptyAction();  // the pending finishing step

    // Cross-fades to `sprite` over `duration` seconds, from the blend shown now, then runs
    // `callback`. A hidden picture changes at once.
    void Change(std::shared_ptr<engine::Sprite> sprite, float duration, Action callback = {});
    // Stops a running cross-fade (its completion does not run) and shows `sprite` at once.
    void ChangeImmidiate(std::shared_ptr<engine::Sprite> sprite);

    void Awake() override;
    // A cross-fade cut short by deactivation finishes at once, so the picture ends on its sprite.
    void OnDisable() override;

private:
    void Apply(const std::shared_ptr<engine::Sprite>& sprite);
};
