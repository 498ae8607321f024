/*
 * Runs a full-screen fade as a stored step function. FadeIn and FadeOut go through StartFade,
 * which resets the timer and builds the step; LateUpdate feeds it the elapsed real time and copies
 * the resulting alpha into the colour. A render pass added in Awake draws that colour, and
 * OnDestroy removes the pass again.
 */
#include "game/ui/FadeManager.h"

#include <algorithm>
#include <utility>

#include "engine/core/Registry.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/render/DrawList.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Texture.h"
#include "util/TimedCalls.h"

void FadeManager::Awake() {
    if (CheckInstance()) return;
    if (isAutoFadeIn) {
        fadeAlpha = 1;
        // Makes LateUpdate run during the wait, so the alpha of 1 reaches fadeColor; StartFade
        // later resets the time counted meanwhile.
        isFading = true;
        // Until then the step is empty and the screen stays covered in fadeColor.
        TimedCalls::CallWaitForFrame(this, 2, [this] { FadeIn(0.5f); });
    }
    texture = engine::Texture::Solid(2, 2, engine::Color::White());
    engine::Ref<FadeManager> self(this);
    pass_ = engine::World::Current().System<engine::RenderSystem>().AddPass(
        engine::RenderStage::Overlay, kPassOrder, "Fade", [self](engine::RenderContext& ctx) {
            // The pass can outlast this object, hence the weak handle; a disabled fade draws
            // nothing.
            if (FadeManager* fade = self.get(); fade && fade->isActiveAndEnabled()) fade->DrawOverlay(ctx);
        });
}

void FadeManager::OnDestroy() {
    // The world or its render system may already be gone at shutdown; 0 means no pass was added.
    if (pass_ != 0 && engine::World::HasCurrent())
        if (auto* render = engine::World::Current().FindSystem<engine::RenderSystem>())
            render->RemovePass(pass_);
    pass_ = 0;
    SceneSingleton<FadeManager>::OnDestroy();
}

void FadeManager::LateUpdate() {
    if (!isFading) return;
    timer += engine::Time::unscaledDeltaTime();
    // A copy: the step's callbacks may start another fade, which replaces fadeFunc.
    ActionFloat step = fadeFunc;
    step(timer);
    // Copied after the step, so the final alpha is kept even when the step has just cleared
    // isFading.
    fadeColor.a = fadeAlpha;
}

void FadeManager::DrawOverlay(engine::RenderContext& ctx) const {
    if (fadeAlpha <= 0 || !texture) return;
    ctx.drawList.AddRect({0, 0, static_cast<float>(ctx.screenWidth), static_cast<float>(ctx.screenHeight)},
                         fadeColor, texture.get());
}

// Replaces a running fade without calling its end.
void FadeManager::StartFade(float interval, float from, float to, Action end) {
    timer = 0;
    isFading = true;
    fadeFunc = [this, interval, from, to, end = std::move(end)](float elapsed) {
        // A zero interval ends on the first step, at the target.
        float t = interval > 0 ? std::clamp(elapsed / interval, 0.0f, 1.0f) : 1.0f;
        // A fade-out of 0.5 s gives t = 0.5 and alpha 0.5 at 0.25 s.
        fadeAlpha = engine::Mathf::Lerp(from, to, t);
        if (elapsed < interval) return;
        // Cleared before end, which may start a new fade that sets it again.
        isFading = false;
        end();
    };
}

void FadeManager::FadeIn(float interval, Action callback) {
    StartFade(interval, 1, 0, [this, callback = ActionExtensions::OrEmpty(std::move(callback))] {
        onFadeInEnd.Invoke();
        callback();
    });
}

void FadeManager::FadeOut(float interval, Action callback) {
    StartFade(interval, 0, 1, [this, callback = ActionExtensions::OrEmpty(std::move(callback))] {
        onFadeOutEnd.Invoke();
        callback();
    });
}

void FadeManager::FadeOut(float interval, Action callback, engine::Color color) {
    // Only red, green and blue last: the running fade overwrites the alpha each frame.
    fadeColor = color;
    FadeOut(interval, std::move(callback));
}

void FadeManager::FadeOutToTransition(float interval, std::string sceneName) {
    // The load waits for the end of the fade, when the screen is covered.
    FadeOut(interval, [sceneName = std::move(sceneName)] {
        engine::World::Current().LoadSceneAsync(sceneName, engine::LoadSceneMode::Single);
    });
}

// FadeIn is overloaded, so the cast selects the version taking only an interval.
RADISH_COMPONENT(FadeManager, engine::Component) {
    t.Field("isAutoFadeIn", &FadeManager::isAutoFadeIn)
        .Field("fadeColor", &FadeManager::fadeColor)
        .Field("onFadeInEnd", &FadeManager::onFadeInEnd)
        .Field("onFadeOutEnd", &FadeManager::onFadeOutEnd)
        .Field("fadeAlpha", &FadeManager::fadeAlpha)
        .Field("isFading", &FadeManager::isFading)
        .Field("timer", &FadeManager::timer)
        .Method("FadeIn", static_cast<void (FadeManager::*)(float)>(&FadeManager::FadeIn))
        .Method("Show", &FadeManager::Show)
        .Method("Hide", &FadeManager::Hide);
}
