/*
 * Tints a set of graphics by multiplying the colours stored by Record, either at once through Set
 * or gradually through FadeTo. Both stop the running fade first, so two fades never write the same
 * graphics.
 */
#include "game/ui/SyncedGraphics.h"

#include "engine/core/GameObject.h"
#include "util/TimedCalls.h"
#include "util/TransformExtensions.h"

void SyncedGraphics::Record(const engine::Component& control) {
    graphics_.clear();
    TransformExtensions::FindAllChildrensComponent<engine::Graphic>(
        control.transform(), [&](engine::Graphic* g) { graphics_.emplace_back(g, g->color); });
}

void SyncedGraphics::Stop() { TimedCalls::SafeStopRoutine(fade_); }

void SyncedGraphics::Set(engine::Color tint) {
    Stop();
    // Starts from the recorded colour, not the current one, so repeated tints don't add up: 0.8
    // with tint 0.5 gives 0.4 each time.
    for (auto& [graphic, recorded] : graphics_)
        if (graphic) graphic->color = recorded * tint;
}

void SyncedGraphics::FadeTo(engine::Component* host, engine::Color tint, float duration) {
    Stop();
    if (!host->isActiveAndEnabled() || duration <= 0) {
        Set(tint);
        return;
    }
    // The start colours are taken now, so a fade that interrupts another goes on from the colour
    // reached without a jump.
    std::vector<std::pair<engine::Ref<engine::Graphic>, std::pair<engine::Color, engine::Color>>> steps;
    for (auto& [graphic, recorded] : graphics_)
        if (graphic) steps.push_back({graphic, {graphic->color, recorded * tint}});
    fade_ = TimedCalls::CallLerpRealtime(host, duration, [steps](float t) {
        for (auto& [graphic, fromTo] : steps)
            if (graphic) graphic->color = engine::Color::Lerp(fromTo.first, fromTo.second, t);
    });
}
