#pragma once
// A timeline (`*.timeline.json`): tracks of clips and markers on one time line. Each track
// is bound, by its stream name, to an object through the playing PlayableDirector.
//
//   {"duration": 4,
//    "tracks": [
//      {"type": "Animation", "stream": "Girl", "clips": [{"start": 0, "duration": 1, "clip": "Anims/Wave",
//                                                          "clipIn": 0, "speed": 1}]},
//      {"type": "Activation", "stream": "Flash", "postPlayback": "Revert", "clips": [{"start": 1, "duration":
//      0.5}]},
//      {"type": "Signal", "stream": "Stage", "markers": [{"time": 1.2, "method": "OnCut", "type":
//      "GachaStage", "arg": 2}]},
//      {"type": "Loop", "clips": [{"start": 2, "duration": 1}]}]}
//
// Track types: Animation (the clip's curves on the bound object), Activation (the bound object
// is active while a clip covers the time), Signal (markers call a registered method on the
// bound object's components, of "type" when given; the director's own object when unbound),
// and any type registered by game code with TimelineClipTypes (its clips' entries reach the
// factory whole). "stream" defaults to the track's "name". The duration defaults to the end
// of the last clip or marker.
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/core/MethodArg.h"
#include "engine/core/Registry.h"

namespace engine {

enum class TimelineTrackKind { Animation, Activation, Signal, Custom };
enum class ActivationPostPlayback { Revert, Active, Inactive, LeaveAsIs };

struct TimelineClip {
    double start = 0;
    double duration = 0;
    double clipIn = 0;  // seconds into the animation clip at the clip's start
    float speed = 1;
    std::shared_ptr<AnimationClip> animation;  // Animation tracks
    Json settings;                             // the whole entry, for custom clip types
    double end() const { return start + duration; }
};

struct SignalMarker {
    double time = 0;
    std::string method;
    std::string type;  // only components of this registered type; "" for any
    MethodArg arg;
};

struct TimelineTrack {
    std::string name;
    std::string type;  // as written: "Animation", "Loop", ...
    TimelineTrackKind kind = TimelineTrackKind::Custom;
    std::string streamName;
    std::vector<TimelineClip> clips;    // sorted by start
    std::vector<SignalMarker> markers;  // sorted by time
    ActivationPostPlayback postPlayback = ActivationPostPlayback::Revert;
};

class TimelineAsset {
public:
    double duration = 0;
    std::vector<TimelineTrack> tracks;

    bool HasStream(const std::string& streamName) const;
    // Reads a timeline; a problem throws ContentError naming `file` and the entry.
    static std::shared_ptr<TimelineAsset> FromJson(const Json& j, const std::string& file);
};

}  // namespace engine
