/*
 * Moves a play head along a timeline and turns each move into signals, clip callbacks, poses and
 * activation changes. Build fills tracks_ in step with the tracks of built_, the asset in use, and
 * TearDown clears both, since the same indexes address the two. Advance cuts a frame into pieces
 * at clip boundaries; for each it fires signals, moves time_ and calls ProcessAt, then a last
 * ProcessAt writes the frame. Callbacks may stop, move or destroy the director, so playback code
 * holds a handle to itself and a reference to the asset, and checks the state afterwards.
 */
#include "engine/anim/PlayableDirector.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {

// ---------------------------------------------------------------- bindings

void PlayableDirector::SetGenericBinding(const std::string& streamName, GameObject* target) {
    // An unknown name only warns; the binding is stored anyway and applies if a later timeline has
    // that stream.
    if (playableAsset && !playableAsset->HasStream(streamName))
        Log::Warning("PlayableDirector on " + gameObject()->Path() + ": the timeline has no stream '" +
                     streamName + "'");
    for (auto& b : bindings)
        if (b.streamName == streamName) {
            b.target = target;
            return;
        }
    bindings.push_back({streamName, target});
}

// A null component leaves an entry with a null target, unlike ClearGenericBinding, which removes
// the entry.
void PlayableDirector::SetGenericBinding(const std::string& streamName, Component* target) {
    SetGenericBinding(streamName, target ? target->gameObject() : nullptr);
}

GameObject* PlayableDirector::GetGenericBinding(const std::string& streamName) const {
    for (auto& b : bindings)
        if (b.streamName == streamName) return b.target.get();
    return nullptr;
}

void PlayableDirector::ClearGenericBinding(const std::string& streamName) {
    std::erase_if(bindings, [&](auto& b) { return b.streamName == streamName; });
}

// Looked up at each use rather than stored in Build, so a binding changed during playback takes
// effect on the next pass.
GameObject* PlayableDirector::Bound(const TimelineTrack& track) const {
    return GetGenericBinding(track.streamName);
}

// ---------------------------------------------------------------- graph

void PlayableDirector::Build() {
    // False leaves activation targets as they are, so replacing the asset during playback does not
    // apply their post-playback setting.
    if (!tracks_.empty()) TearDown(false);
    // Sharing ownership keeps the running timeline alive when playableAsset is assigned something
    // else; comparing the two pointers later shows that a rebuild is due.
    built_ = playableAsset;
    tracks_.clear();
    if (!built_) return;
    for (auto& track : built_->tracks) {
        TrackRuntime rt;
        rt.clips.resize(track.clips.size());
        if (track.kind == TimelineTrackKind::Custom) {
            const auto* factory = TimelineClipTypes::Find(track.type);
            // Without a factory for the type the behaviour stays null. The clip is still tracked
            // as active or not, but gets no callbacks.
            for (size_t i = 0; i < track.clips.size(); ++i)
                if (factory) rt.clips[i].behaviour = (*factory)(track.clips[i].settings);
        }
        if (track.kind == TimelineTrackKind::Activation)
            if (GameObject* go = Bound(track)) {
                // Recorded before ProcessAt first writes the track, so Revert can restore the
                // state from before playback. The object is kept too, because the stream may be
                // bound to another one by then.
                rt.activationTarget = go;
                rt.activationWas = go->activeSelf();
            }
        tracks_.push_back(std::move(rt));
    }
}

void PlayableDirector::TearDown(bool reverting) {
    Ref<PlayableDirector> self(this);
    if (built_) {
        for (size_t ti = 0; ti < tracks_.size() && ti < built_->tracks.size(); ++ti) {
            auto& track = built_->tracks[ti];
            for (size_t ci = 0; ci < tracks_[ti].clips.size(); ++ci) {
                auto& c = tracks_[ti].clips[ci];
                if (!c.active) continue;
                c.active = false;
                if (c.behaviour) {
                    // time_ has not been reset yet, so the behaviour sees where playback stopped.
                    // reachedEnd is false because the clip was cut off.
                    auto ctx = Context(ti, ci, false);
                    c.behaviour->OnBehaviourPause(ctx);
                    if (!self) return;
                }
            }
            if (track.kind == TimelineTrackKind::Activation && reverting) {
                GameObject* go = tracks_[ti].activationTarget.get();
                if (!go) continue;
                switch (track.postPlayback) {
                    case ActivationPostPlayback::Revert:
                        go->SetActive(tracks_[ti].activationWas);
                        break;
                    case ActivationPostPlayback::Active:
                        go->SetActive(true);
                        break;
                    case ActivationPostPlayback::Inactive:
                        go->SetActive(false);
                        break;
                    case ActivationPostPlayback::LeaveAsIs:
                        break;
                }
                // Changing activation can run other components' code, which may destroy this
                // director.
                if (!self) return;
            }
        }
    }
    tracks_.clear();
    built_.reset();
}

TimelineClipContext PlayableDirector::Context(size_t ti, size_t ci, bool reachedEnd) {
    const TimelineTrack& track = built_->tracks[ti];
    const TimelineClip& clip = track.clips[ci];
    TimelineClipContext ctx{*this, track, clip};
    ctx.binding = Bound(track);
    // For a clip with start 2 and duration 3, time 6 gives 4, clamped to 3; time 1 gives -1,
    // clamped to 0. The time comes from time_, which ProcessAt's callers also pass as t.
    ctx.localTime = std::clamp(time_ - clip.start, 0.0, clip.duration);
    ctx.reachedEnd = reachedEnd;
    return ctx;
}

// ---------------------------------------------------------------- control

void PlayableDirector::Play(std::shared_ptr<TimelineAsset> asset) {
    // A different timeline stops the current one first, raising stopped if it was playing or
    // paused. The same timeline just goes to Play, which resumes it when paused and does nothing
    // when it is playing.
    if (asset != playableAsset) {
        Stop();
        playableAsset = std::move(asset);
    }
    Play();
}

void PlayableDirector::Play() {
    if (state_ == PlayState::Paused) {
        Resume();
        return;
    }
    if (state_ == PlayState::Playing) return;
    if (!playableAsset) {
        Log::Warning("PlayableDirector on " + gameObject()->Path() + ": Play without a timeline");
        return;
    }
    // Evaluate can build tracks while stopped. They are reverted first, so that Build records the
    // original activation and not one the timeline wrote.
    if (!tracks_.empty()) TearDown(true);
    Build();
    time_ = initialTime;
    // Makes the first piece include its start, so signals exactly at initialTime fire. Nothing is
    // processed until the next Advance.
    fresh_ = true;
    holding_ = false;
    state_ = PlayState::Playing;
}

void PlayableDirector::Stop() {
    bool was = state_ != PlayState::Stopped;
    Ref<PlayableDirector> self(this);
    // Set before the teardown, so callbacks already see the director as stopped.
    state_ = PlayState::Stopped;
    // Also runs when already stopped, to undo what Evaluate built. It must come before the time
    // reset, because clip contexts read time_.
    if (built_) TearDown(true);
    if (!self) return;
    time_ = initialTime;
    fresh_ = true;
    holding_ = false;
    // Comes last because a handler may start playback again or destroy the director; no member is
    // touched after it.
    if (was) stopped.Invoke();
}

void PlayableDirector::Pause() {
    if (state_ != PlayState::Playing) return;
    // The new state must be set first: NotifyActiveClips takes it as the expected one and stops
    // when it changes. Clips keep their active flag, so Resume reaches the same ones.
    state_ = PlayState::Paused;
    NotifyActiveClips(&TimelineClipBehaviour::OnBehaviourPause);
}

void PlayableDirector::Resume() {
    if (state_ != PlayState::Paused) return;
    state_ = PlayState::Playing;
    NotifyActiveClips(&TimelineClipBehaviour::OnBehaviourPlay);
}

void PlayableDirector::NotifyActiveClips(void (TimelineClipBehaviour::*notify)(TimelineClipContext&)) {
    // A callback may destroy the director or change its state; the rest are then not told.
    PlayState expected = state_;
    Ref<PlayableDirector> self(this);
    for (size_t ti = 0; ti < tracks_.size(); ++ti)
        for (size_t ci = 0; ci < tracks_[ti].clips.size(); ++ci) {
            auto& c = tracks_[ti].clips[ci];
            if (!c.active || !c.behaviour) continue;
            auto ctx = Context(ti, ci, false);
            (c.behaviour.get()->*notify)(ctx);
            if (!self || state_ != expected) return;
        }
}

void PlayableDirector::SetTime(double t) {
    time_ = std::max(0.0, t);
    fresh_ = true;
    holding_ = false;
    // Tells the loop in Advance that a clip callback moved the time, so that it goes on from
    // there.
    if (processing_) jumped_ = true;
}

void PlayableDirector::Evaluate() {
    if (!playableAsset) return;
    if (built_ != playableAsset) Build();
    // time_ stays put and no signals fire, but clips entered or left since the last pass still get
    // their callbacks.
    ProcessAt(time_, true, holding_);
}

void PlayableDirector::OnEnable() {
    AnimationSystem::Get().Add(this, AnimationSystem::Order::Director);
    if (playOnAwake && playableAsset) Play();
}

void PlayableDirector::OnDisable() {
    if (auto* s = AnimationSystem::Find()) s->Remove(this);
    // Disabling ends playback, even when paused, so enabling again does not resume from the old
    // time.
    Stop();
}

// ---------------------------------------------------------------- playback

double PlayableDirector::NextBoundary(double after) const {
    // Without the margin, rounding could return the boundary just reached and yield a piece of
    // almost no length. With clips 0 to 2 and 1.5 to 4 and duration 5, the successive results from
    // 0 are 1.5, 2, 4 and 5.
    constexpr double kEps = 1e-9;
    double best = built_->duration;
    for (auto& track : built_->tracks)
        for (auto& c : track.clips) {
            if (c.start > after + kEps) best = std::min(best, c.start);
            if (c.end() > after + kEps) best = std::min(best, c.end());
        }
    return best;
}

bool PlayableDirector::FireSignals(double from, double to, bool includeFrom) {
    // Signals are gathered before the first one fires, since they come from several tracks and
    // must run in time order. A piece leaves out its start unless includeFrom is set, so a marker
    // at 1.5 fires in the piece from 0 to 1.5 and not again in the next.
    struct Due {
        double time;
        const TimelineTrack* track;
        const SignalMarker* marker;
    };
    std::vector<Due> due;
    for (auto& track : built_->tracks)
        for (auto& m : track.markers)
            if ((includeFrom ? m.time >= from : m.time > from) && m.time <= to)
                due.push_back({m.time, &track, &m});
    if (due.empty()) return true;
    // A stable sort keeps track order, then marker order, for signals at the same time.
    std::stable_sort(due.begin(), due.end(), [](auto& a, auto& b) { return a.time < b.time; });
    Ref<PlayableDirector> self(this);
    auto asset = built_;  // a handler may stop the director; keep the markers alive
    for (auto& d : due) {
        // A track with no bound object sends its signals to the director's own object.
        GameObject* target = Bound(*d.track);
        if (!target) target = gameObject();
        if (!SendToComponents(target, d.marker->method, d.marker->arg, d.marker->type))
            Log::Warning("Timeline signal '" + d.marker->method + "' has no receiver on " + target->Path());
        if (!self) return false;
    }
    return true;
}

// False means only that the director is gone. True is also returned when a callback cut the pass
// short, so Advance checks the state and the jump flag itself.
bool PlayableDirector::ProcessAt(double t, bool frameEnd, bool holdingEnd) {
    Ref<PlayableDirector> self(this);
    auto asset = built_;
    for (size_t ti = 0; ti < tracks_.size(); ++ti) {
        const TimelineTrack& track = asset->tracks[ti];
        bool anyActive = false;
        for (size_t ci = 0; ci < track.clips.size(); ++ci) {
            const TimelineClip& clip = track.clips[ci];
            ClipRuntime& rt = tracks_[ti].clips[ci];
            // The end is normally excluded, so where one clip ends at 2 and the next starts at 2,
            // only the second is covered. Holding includes it: a clip from 3 to 5 stays active at
            // 5.
            bool covered = clip.start <= t && (holdingEnd ? t <= clip.end() : t < clip.end());
            anyActive = anyActive || covered;
            GameObject* target = Bound(track);
            if (track.kind == TimelineTrackKind::Animation && target && (covered || rt.active)) {
                // The pose is bound on first use and again when the stream's target changes, since
                // a binding keeps pointers to one object's components.
                if (!rt.pose.clip() || rt.poseTarget.get() != target) {
                    rt.pose = ClipBinding(clip.animation, target);
                    rt.poseTarget = target;
                }
            }
            // Runs in passes within a frame too. An animation clip left by a long step therefore
            // still writes its last pose, even if no frame was drawn inside it.
            if (covered != rt.active) {
                rt.active = covered;
                if (rt.behaviour) {
                    // For a clip from 2 to 5, leaving at 5 reports the end as reached; jumping
                    // back to 1 does not.
                    auto ctx = Context(ti, ci, !covered && t >= clip.end());
                    if (covered)
                        rt.behaviour->OnBehaviourPlay(ctx);
                    else
                        rt.behaviour->OnBehaviourPause(ctx);
                    if (!self) return false;
                    // After a stop or rebuild, rt may refer to a cleared track, so the pass ends
                    // before using it again.
                    if (jumped_ || built_ != asset || state_ == PlayState::Stopped) return true;
                } else if (!covered && track.kind == TimelineTrackKind::Animation && target) {
                    // Leaving the clip: its last frame stays.
                    rt.pose.Apply(clip.animation->SampleTime(clip.clipIn + clip.duration * clip.speed));
                }
            }
            // Poses and ProcessFrame are needed once per frame, at its final time, not for each
            // piece.
            if (!frameEnd || !covered) continue;
            if (rt.behaviour) {
                auto ctx = Context(ti, ci, false);
                rt.behaviour->ProcessFrame(ctx);
                if (!self) return false;
                if (jumped_ || built_ != asset || state_ == PlayState::Stopped) return true;
            } else if (track.kind == TimelineTrackKind::Animation && target) {
                // With clipIn 0.5, start 2 and speed 1.5, time 4 samples at 0.5 + 2 * 1.5 = 3.5.
                // Where clips on a track overlap, the later one in the list writes last.
                rt.pose.Apply(clip.animation->SampleTime(clip.clipIn + (t - clip.start) * clip.speed));
            }
        }
        // Waits until all the track's clips are checked, because one covering clip is enough to
        // keep the target on. It runs in every pass, so a target can switch on and off within one
        // frame.
        if (track.kind == TimelineTrackKind::Activation) {
            if (GameObject* go = Bound(track); go && go->activeSelf() != anyActive) {
                go->SetActive(anyActive);
                if (!self) return false;
            }
        }
    }
    return true;
}

void PlayableDirector::Advance(double seconds) {
    if (state_ != PlayState::Playing || !playableAsset) return;
    // A timeline swapped in during playback is built here and goes on from the current time_.
    if (built_ != playableAsset) Build();
    Ref<PlayableDirector> self(this);
    auto asset = built_;
    // At the held end no time passes and no signals fire, but the tracks are still written each
    // frame.
    if (holding_) {
        ProcessAt(time_, true, true);
        return;
    }
    double remaining = std::max(0.0, seconds);
    // The limit ends a frame in which callbacks keep jumping back or a very short timeline loops
    // many times.
    for (int guard = 0; guard < 10000; ++guard) {
        double dur = asset->duration;
        double b = std::min(time_ + remaining, NextBoundary(time_));
        bool atEnd = b >= dur;
        if (atEnd) b = dur;
        if (!FireSignals(time_, b, fresh_)) return;
        if (state_ != PlayState::Playing || built_ != asset) return;
        fresh_ = false;
        // Must come before time_ moves. With time 1, 0.8 left and a boundary at 1.5, the piece
        // uses 0.5 and leaves 0.3.
        remaining = std::max(0.0, remaining - (b - time_));
        time_ = b;
        jumped_ = false;
        processing_ = true;
        // Only Hold counts the end as inside the last clips. In the other modes they are left here
        // and told that they reached their end.
        bool hold = atEnd && extrapolationMode == DirectorWrapMode::Hold;
        bool ok = ProcessAt(time_, false, hold);
        processing_ = false;
        if (!ok || !self) return;
        if (state_ != PlayState::Playing || built_ != asset) return;
        // After a jump the end no longer applies, so the wrap handling is skipped and the rest of
        // the frame plays from the new time.
        if (jumped_) {
            if (remaining <= 0) break;
            continue;
        }
        if (atEnd) {
            if (extrapolationMode == DirectorWrapMode::Hold) {
                holding_ = true;
                break;
            }
            if (extrapolationMode == DirectorWrapMode::None) {
                Stop();
                return;
            }
            // With duration 4, time 3.9 and a step of 0.3, the first piece uses 0.1 and the
            // remaining 0.2 plays from 0. Marking it fresh makes signals at 0 fire on each loop.
            time_ = 0;  // Loop
            fresh_ = true;
            // A timeline with no length uses up no time, so looping on would not end the frame.
            if (dur <= 0) break;
        }
        if (remaining <= 0) break;
    }
    // ProcessAt leaves early while this flag is set, so a jump already handled must be cleared
    // before the final write.
    jumped_ = false;
    processing_ = true;
    ProcessAt(time_, true, holding_);
    if (self) processing_ = false;
}

void PlayableDirector::AnimateStep(float dt, float unscaledDt) {
    Advance(timeUpdateMode == DirectorUpdateMode::UnscaledGameTime ? unscaledDt : dt);
}

RADISH_STRUCT(TimelineBinding) {
    t.Field("streamName", &TimelineBinding::streamName).Field("target", &TimelineBinding::target);
}

// State and time are not registered, only settings, bindings and the event. Play has two
// overloads, so the cast picks the one without arguments.
RADISH_COMPONENT(PlayableDirector, Component) {
    t.Field("playableAsset", &PlayableDirector::playableAsset)
        .Field("playOnAwake", &PlayableDirector::playOnAwake)
        .Field("extrapolationMode", &PlayableDirector::extrapolationMode)
        .Field("timeUpdateMode", &PlayableDirector::timeUpdateMode)
        .Field("initialTime", &PlayableDirector::initialTime)
        .Field("bindings", &PlayableDirector::bindings)
        .Field("stopped", &PlayableDirector::stopped)
        .Method("Play", static_cast<void (PlayableDirector::*)()>(&PlayableDirector::Play))
        .Method("Stop", &PlayableDirector::Stop)
        .Method("Pause", &PlayableDirector::Pause)
        .Method("Resume", &PlayableDirector::Resume);
}

}  // namespace engine
