/*
 * Sends the director back when a loop clip has played to its end, unless the trigger releases it.
 */
#include "util/LoopBehaviour.h"

#include "engine/anim/TimelineAsset.h"
#include "engine/core/GameObject.h"

void LoopBehaviour::Attach(Ctx& context) {
    if (director) return;
    director = &context.director;
    waitTimeline = context.director.GetComponent<WaitTimeline>();
}

void LoopBehaviour::OnBehaviourPlay(Ctx& context) { Attach(context); }

void LoopBehaviour::OnBehaviourPause(Ctx& context) {
    if (!context.reachedEnd || context.localTime <= 0) return;
    Attach(context);
    if (waitTimeline && waitTimeline->Trigger()) {
        waitTimeline->SetTrigger(false);
        return;
    }
    // Subtracting the duration keeps any overshoot: at time 3.02 a clip of length 1 resumes at
    // 2.02, not at its exact start.
    director->SetTime(director->time() - context.clip.duration);
}
