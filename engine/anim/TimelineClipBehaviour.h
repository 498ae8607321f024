#pragma once
// Clip types that game code adds to timelines (a loop section, a sound): a track type name
// and a factory making one behaviour per clip for each director that plays the timeline.
//
//   class SoundClip : public engine::TimelineClipBehaviour { void OnBehaviourPlay(Ctx& c) override; };
//   engine::TimelineClipTypes::Register("Sound", [](const engine::Json& entry) {
//       return std::make_unique<SoundClip>(entry.value("sound", ""));
//   });
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Registry.h"

namespace engine {

class GameObject;
class PlayableDirector;
struct TimelineClip;
struct TimelineTrack;

struct TimelineClipContext {
    PlayableDirector& director;
    const TimelineTrack& track;
    const TimelineClip& clip;
    GameObject* binding = nullptr;  // the track's bound object, if any
    double localTime = 0;           // seconds since the clip's start
    // In OnBehaviourPause: playback ran on past the clip's end (rather than the director
    // pausing or stopping inside it).
    bool reachedEnd = false;
};

class TimelineClipBehaviour {
public:
    using Ctx = TimelineClipContext;
    virtual ~TimelineClipBehaviour() = default;
    // Play when the time enters the clip (and on Resume inside it); pause when it leaves it,
    // or the director pauses or stops inside it; process once per frame while inside.
    // A callback may move the director's time (SetTime): playback goes on from there.
    virtual void OnBehaviourPlay(Ctx&) {}
    virtual void OnBehaviourPause(Ctx&) {}
    virtual void ProcessFrame(Ctx&) {}
};

class TimelineClipTypes {
public:
    using Factory = std::function<std::unique_ptr<TimelineClipBehaviour>(const Json& entry)>;
    // Replaces an earlier registration of the same name (tests register their own).
    static void Register(const std::string& trackType, Factory factory);
    static const Factory* Find(const std::string& trackType);
};

}  // namespace engine
