#pragma once
// The run-time side of a loop clip. When playback runs past the clip's end it jumps back by
// the clip's duration, so the stretch plays again, unless the WaitTimeline next to the
// director has its Trigger set: then the trigger is cleared and playback runs on. Leaving the
// clip any other way (the director paused, stopped, or moved away inside it) changes nothing.
// A director without a WaitTimeline loops for good.
#include "engine/anim/PlayableDirector.h"
#include "engine/anim/TimelineClipBehaviour.h"
#include "engine/core/Object.h"
#include "util/WaitTimeline.h"

class LoopBehaviour : public engine::TimelineClipBehaviour {
public:
    engine::Ref<engine::PlayableDirector> director;
    engine::Ref<WaitTimeline> waitTimeline;

    void OnBehaviourPlay(Ctx& context) override;
    void OnBehaviourPause(Ctx& context) override;

private:
    // Takes the playing director and its WaitTimeline, the first time the clip is reached.
    void Attach(Ctx& context);
};
