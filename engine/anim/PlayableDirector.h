#pragma once
// Plays a TimelineAsset on the objects bound to its tracks' stream names.
//
// Each frame while playing, the time moves by the frame's (scaled or unscaled) time, in
// pieces cut at clip starts and ends: signals in each piece fire in time order, then clips
// whose span was entered or left are played or paused, and at the end of the frame active
// clips are processed and animation and activation tracks written. A clip callback that
// moves the time (a loop section jumping back) makes playback go on from the new time, and
// signals at that time fire again. At the end: Hold stays on the last frame, Loop starts
// over at 0, None stops (time back to initialTime; `stopped` is raised).
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimationSystem.h"
#include "engine/anim/ClipBinding.h"
#include "engine/anim/TimelineAsset.h"
#include "engine/anim/TimelineClipBehaviour.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace engine {

enum class DirectorWrapMode { Hold, Loop, None };
enum class DirectorUpdateMode { GameTime, UnscaledGameTime };
enum class PlayState { Stopped, Playing, Paused };

// A content binding: {"streamName": "Girl", "target": {"ref": "Stage/Girl"}}.
struct TimelineBinding {
    std::string streamName;
    Ref<GameObject> target;
};

class PlayableDirector : public Component, private AnimationSystem::Client {
public:
    std::shared_ptr<TimelineAsset> playableAsset;
    bool playOnAwake = true;  // plays each time the director becomes active and enabled
    DirectorWrapMode extrapolationMode = DirectorWrapMode::None;
    DirectorUpdateMode timeUpdateMode = DirectorUpdateMode::GameTime;
    double initialTime = 0;
    std::vector<TimelineBinding> bindings;
    Event stopped;

    double time() const { return time_; }
    // Moves the time; playback goes on from there (the pieces skipped are not played).
    void SetTime(double t);
    double duration() const { return playableAsset ? playableAsset->duration : 0.0; }
    PlayState state() const { return state_; }
    bool isPlaying() const { return state_ == PlayState::Playing; }

    void Play();
    void Play(std::shared_ptr<TimelineAsset> asset);
    void Stop();
    void Pause();
    void Resume();
    // Writes the tracks at the current time now, without firing signals (also when stopped).
    void Evaluate();
    // Advances by `seconds` now, as the frame loop does each frame while playing.
    void Advance(double seconds);

    void SetGenericBinding(const std::string& streamName, GameObject* target);
    void SetGenericBinding(const std::string& streamName, Component* target);
    GameObject* GetGenericBinding(const std::string& streamName) const;
    void ClearGenericBinding(const std::string& streamName);

    void OnEnable() override;
    void OnDisable() override;

private:
    struct ClipRuntime {
        bool active = false;
        std::unique_ptr<TimelineClipBehaviour> behaviour;
        ClipBinding pose;
        Ref<GameObject> poseTarget;
    };
    struct TrackRuntime {
        std::vector<ClipRuntime> clips;
        Ref<GameObject> activationTarget;  // the object whose activation we recorded
        bool activationWas = false;
    };

    void AnimateStep(float dt, float unscaledDt) override;
    void Build();
    void TearDown(bool reverting);
    // Updates which clips cover `t`; with frameEnd also processes clips and writes tracks.
    // False when the director went away during a callback.
    bool ProcessAt(double t, bool frameEnd, bool holdingEnd);
    bool FireSignals(double from, double to, bool includeFrom);
    double NextBoundary(double after) const;
    GameObject* Bound(const TimelineTrack& track) const;
    TimelineClipContext Context(size_t track, size_t clip, bool reachedEnd);
    void NotifyActiveClips(void (TimelineClipBehaviour::*notify)(TimelineClipContext&));

    PlayState state_ = PlayState::Stopped;
    double time_ = 0;
    bool fresh_ = true;    // signals at the current time have not fired yet
    bool jumped_ = false;  // the time was moved during processing
    bool processing_ = false;
    bool holding_ = false;  // Hold mode has reached the end
    std::shared_ptr<TimelineAsset> built_;
    std::vector<TrackRuntime> tracks_;
};

}  // namespace engine

RADISH_ENUM(engine::DirectorWrapMode, "Hold", "Loop", "None");
RADISH_ENUM(engine::DirectorUpdateMode, "GameTime", "UnscaledGameTime");
