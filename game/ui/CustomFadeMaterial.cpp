/*
 * Fades between two textures by moving one material value. Change puts the new texture in the
 * second slot and runs a timed routine that raises the blend to 1; its finishing step moves the
 * texture to the first slot and resets the blend. That step is also kept in changeCallback, so
 * OnDisable can run it when the routine is cut short.
 */
#include "game/ui/CustomFadeMaterial.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/render/Material.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "util/TimedCalls.h"

namespace {

const char* const kMainTex = "_MainTex";
const char* const kSubTex = "_SubTex";

std::shared_ptr<engine::Texture> TextureOf(const std::shared_ptr<engine::Sprite>& sprite) {
    return sprite ? sprite->texture() : nullptr;
}

}  // namespace

void CustomFadeMaterial::Awake() {
    if (auto* image = GetComponent<engine::Image>()) {
        if (!image->material) image->material = std::make_shared<engine::Material>();
        material = image->material;
    }
    // Runs after the image branch, so on an object with both, the renderer's material is the one
    // faded.
    if (auto* renderer = GetComponent<engine::SpriteRenderer>()) {
        spriteRenderer = engine::Ref<engine::SpriteRenderer>(renderer);
        // A renderer's own copy, so that pictures sharing a material asset fade one at a time.
        renderer->material = renderer->material ? std::make_shared<engine::Material>(*renderer->material)
                                                : std::make_shared<engine::Material>();
        material = renderer->material;
    }
    // The other methods use material without a null check.
    if (!material) material = std::make_shared<engine::Material>();
}

void CustomFadeMaterial::Change(std::shared_ptr<engine::Sprite> sprite, float duration, Action callback) {
    // The replaced fade's finishing step is overwritten below, so its callback never runs.
    TimedCalls::SafeStopRoutine(routine);
    callback = ActionExtensions::OrEmpty(std::move(callback));
    if (!gameObject()->activeInHierarchy()) {
        Apply(sprite);
        callback();
        return;
    }
    material->SetTexture(kSubTex, TextureOf(sprite));
    // Starts from the current blend: from 0.4, the halfway point t = 0.5 gives 0.4 + 0.6 * 0.5 =
    // 0.7.
    float from = material->GetFloat(material_TexLerp);
    Action finish = [this, sprite, callback] {
        // Cleared first, since callback may start another Change whose pending step must survive.
        changeCallback = ActionExtensions::EmptyAction();
        material->SetTexture(kMainTex, TextureOf(sprite));
        material->SetFloat(material_TexLerp, 0);
        if (auto* renderer = spriteRenderer.get()) renderer->sprite = sprite;
        callback();
    };
    changeCallback = finish;
    routine = TimedCalls::CallLerpSmooth(
        this, duration,
        [this, from](float t) { material->SetFloat(material_TexLerp, from + (1 - from) * t); }, finish);
}

void CustomFadeMaterial::ChangeImmidiate(std::shared_ptr<engine::Sprite> sprite) {
    TimedCalls::SafeStopRoutine(routine);
    changeCallback = ActionExtensions::EmptyAction();
    Apply(sprite);
}

void CustomFadeMaterial::Apply(const std::shared_ptr<engine::Sprite>& sprite) {
    material->SetTexture(kMainTex, TextureOf(sprite));
    // With the same texture in both slots, the picture is right at whatever blend value a stopped
    // fade left.
    material->SetTexture(kSubTex, TextureOf(sprite));
    if (auto* renderer = spriteRenderer.get()) renderer->sprite = sprite;
}

void CustomFadeMaterial::OnDisable() {
    TimedCalls::SafeStopRoutine(routine);
    // Moved out before the call because the finishing step itself assigns changeCallback, which
    // would otherwise destroy the function while it runs.
    Action pending = std::move(changeCallback);
    changeCallback = ActionExtensions::EmptyAction();
    if (pending) pending();
}

RADISH_COMPONENT(CustomFadeMaterial, engine::Component) {
    t.Field("material", &CustomFadeMaterial::material)
        .Field("material_TexLerp", &CustomFadeMaterial::material_TexLerp)
        .Field("spriteRenderer", &CustomFadeMaterial::spriteRenderer);
}
