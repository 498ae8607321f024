/*
 * Sets or fades sprite colours. Both ways first stop the routine in progress, so that an old fade
 * doesn't overwrite the new colour. A fade keeps its start colours in fading_, which its routine
 * reads at every step.
 */
#include "util/SpriteColorChanger.h"

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/render/SpriteRenderer.h"
#include "util/TimedCalls.h"

void SpriteColorChanger::ChangeColor(engine::Color color) {
    TimedCalls::SafeStopRoutine(this, routine);
    for (engine::SpriteRenderer* r : gameObject()->GetComponentsInChildren<engine::SpriteRenderer>(true))
        r->color = color;
}

void SpriteColorChanger::ChangeColorFade(engine::Color color, float duration, Action callback) {
    TimedCalls::SafeStopRoutine(this, routine);
    // The routine that walked this list is stopped by now, so it can be refilled.
    fading_.clear();
    for (engine::SpriteRenderer* r : gameObject()->GetComponentsInChildren<engine::SpriteRenderer>(true))
        fading_.emplace_back(r, r->color);
    routine = TimedCalls::CallLerp(
        this, duration,
        [this, color](float t) {
            // A renderer destroyed during the fade is skipped while the others carry on.
            for (auto& [renderer, from] : fading_)
                if (renderer) renderer->color = engine::Color::Lerp(from, color, t);
        },
        ActionExtensions::OrEmpty(std::move(callback)));
}

RADISH_COMPONENT(SpriteColorChanger, engine::Component) {}
