#pragma once
// The release switch of a timeline's waiting loops, next to its PlayableDirector. A loop clip
// replays its stretch until code sets Trigger; the clip then lets playback run on once and
// clears it for the next loop.
#include "engine/core/Component.h"

class WaitTimeline : public engine::Component {
public:
    bool trigger = false;

    bool Trigger() const { return trigger; }
    void SetTrigger(bool value) { trigger = value; }
};
