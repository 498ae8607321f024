#pragma once
// The graphics inside a control (on every descendant of its object, not on the object
// itself) with the colour each had when recorded, for the components that make them follow
// the control's tint. A fade runs on real time, so that it also finishes while the game
// stands still (the exit confirmation and the continue offer set the time scale to 0); a new
// fade or a set stops the one running.
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/Graphic.h"
#include "util/RoutineHandle.h"

class SyncedGraphics {
public:
    // Records the graphics below `control` and their colours now.
    void Record(const engine::Component& control);

    // Every graphic at once to its recorded colour times `tint`.
    void Set(engine::Color tint);
    // Every graphic from its colour now to its recorded colour times `tint`, linearly over
    // `duration` seconds; the fade runs on `host` (at once when it is inactive).
    void FadeTo(engine::Component* host, engine::Color tint, float duration);

    size_t size() const { return graphics_.size(); }

private:
    void Stop();

    std::vector<std::pair<engine::Ref<engine::Graphic>, engine::Color>> graphics_;
    RoutineHandle fade_;
};
