/*
 * Drives a single clip on a game object. StartClip chooses the clip and resets the clock, and
 * Advance, reached each frame through AnimateStep, moves the clock, fires the events passed and
 * then writes the sampled values through the binding. Event handlers can stop, restart or destroy
 * the component, so Advance checks its state again after firing them.
 */
#include "engine/anim/Animation.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {

void Animation::StartClip(const std::shared_ptr<AnimationClip>& c) {
    // The binding is kept when the same clip starts again, and built anew only for another clip or
    // when none is bound yet.
    if (c != current_ || !binding_.clip()) binding_ = ClipBinding(c, gameObject());
    current_ = c;
    time_ = 0;
    fresh_ = true;
    playing_ = true;
}

void Animation::Play() {
    if (!clip) {
        Log::Warning("Animation on " + gameObject()->Path() + ": Play without a default clip");
        return;
    }
    Play(clip->name);
}

void Animation::Play(const std::string& name) {
    if (IsPlaying(name)) return;
    std::shared_ptr<AnimationClip> found;
    // The loop does not stop at a match, so the last of several clips with the same name wins; the
    // default clip is tried only when the list has none.
    for (auto& c : clips)
        if (c && c->name == name) found = c;
    if (!found && clip && clip->name == name) found = clip;
    if (!found) {
        Log::Warning("Animation on " + gameObject()->Path() + ": no clip named '" + name + "'");
        return;
    }
    StartClip(found);
}

void Animation::Stop() { playing_ = false; }

void Animation::Rewind() {
    time_ = 0;
    fresh_ = true;
}

void Animation::Advance(float seconds) {
    if (!playing_ || !current_) return;
    Ref<Animation> self(this);
    auto playing = current_;  // an event may start another clip
    double prev = time_;
    time_ += seconds;
    bool fresh = fresh_;
    fresh_ = false;
    // A clip played once fires no events past its length, even when a long frame overshoots it.
    double end = playing->loop ? time_ : std::min(time_, static_cast<double>(playing->length));
    if (!FireClipEvents(*playing, gameObject(), prev, end, fresh) || !self) return;
    // An event may have stopped playback or started another clip, whose first pose must not be
    // overwritten by this one.
    if (current_ != playing || !playing_) return;
    binding_.Apply(playing->SampleTime(time_));
    if (!playing->loop && time_ + kClipTimeTolerance >= playing->length) playing_ = false;
}

void Animation::AnimateStep(float dt, float unscaledDt) {
    Advance(updateMode == AnimatorUpdateMode::UnscaledTime ? unscaledDt : dt);
}

void Animation::OnEnable() {
    AnimationSystem::Get().Add(this, AnimationSystem::Order::Animator);
    if (playAutomatically && clip) StartClip(clip);
}

void Animation::OnDisable() {
    if (auto* s = AnimationSystem::Find()) s->Remove(this);
    playing_ = false;
}

RADISH_COMPONENT(Animation, Component) {
    t.Field("clip", &Animation::clip)
        .Field("clips", &Animation::clips)
        .Field("playAutomatically", &Animation::playAutomatically)
        .Field("updateMode", &Animation::updateMode)
        .Method("Play", static_cast<void (Animation::*)(const std::string&)>(&Animation::Play))
        .Method("Stop", &Animation::Stop)
        .Method("Rewind", &Animation::Rewind);
}

}  // namespace engine
