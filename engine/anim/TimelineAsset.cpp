/*
 * Turns timeline JSON into a TimelineAsset and keeps the registry of clip types that game code
 * adds. FromJson walks the tracks in file order, checks and loads their clips and markers, sorts
 * both by time and works out the duration along the way. The first problem found goes through
 * Fail, which throws, so a half-read asset is never returned. Types, methods and animations are
 * resolved while parsing, so custom track types and components must be registered before a
 * timeline that uses them is loaded. A static initialiser at the end connects FromJson to the
 * resource loader.
 */
#include "engine/anim/TimelineAsset.h"

#include <algorithm>
#include <unordered_map>

#include "engine/anim/TimelineClipBehaviour.h"
#include "engine/core/Content.h"
#include "engine/core/Resources.h"

namespace engine {
namespace {

std::unordered_map<std::string, TimelineClipTypes::Factory>& ClipFactories() {
    static std::unordered_map<std::string, TimelineClipTypes::Factory> map;
    return map;
}

// `where` is the path to the entry, such as "tracks[0].clips[2]", built from positions in the
// file. Being [[noreturn]], it lets the callers go on as if their check had passed.
[[noreturn]] void Fail(const std::string& file, const std::string& where, const std::string& what) {
    throw ContentError(file + ": " + where + ": " + what);
}

// Reads a time that must be a number of 0 or more. Only an absent key gives the fallback: a key
// that is present with null or text is an error. The fallback itself is not checked, so callers
// must test a computed one.
double Seconds(const Json& j, const char* key, const std::string& file, const std::string& where,
               double fallback, bool required = false) {
    if (!j.contains(key)) {
        if (required) Fail(file, where, std::string("missing \"") + key + "\"");
        return fallback;
    }
    if (!j[key].is_number())
        Fail(file, where, std::string("\"") + key + "\" must be a number, got " + j[key].dump());
    double v = j[key].get<double>();
    if (v < 0) Fail(file, where, std::string("\"") + key + "\" must be 0 or more");
    return v;
}

MethodArg ArgOf(const Json& j, const std::string& file, const std::string& where) {
    MethodArg a;
    if (!MethodArgFromJson(j, a))
        Fail(file, where, "\"arg\" is a number, text or true/false, got " + j.dump());
    return a;
}

}  // namespace

void TimelineClipTypes::Register(const std::string& trackType, Factory factory) {
    ClipFactories()[trackType] = std::move(factory);
}

// The pointer survives later registrations of other names, because an unordered_map does not move
// its elements when it grows. Registering the same name again replaces the factory behind the
// pointer.
const TimelineClipTypes::Factory* TimelineClipTypes::Find(const std::string& trackType) {
    auto it = ClipFactories().find(trackType);
    return it == ClipFactories().end() ? nullptr : &it->second;
}

bool TimelineAsset::HasStream(const std::string& streamName) const {
    return std::any_of(tracks.begin(), tracks.end(), [&](auto& t) { return t.streamName == streamName; });
}

std::shared_ptr<TimelineAsset> TimelineAsset::FromJson(const Json& j, const std::string& file) {
    auto asset = std::make_shared<TimelineAsset>();
    if (!j.is_object()) Fail(file, "timeline", "expected an object");
    // A misspelt key at the top level is an error. Unknown keys inside tracks and clips are let
    // through, since a custom clip type may read keys of its own.
    for (auto& [key, value] : j.items())
        if (key != "duration" && key != "tracks") Fail(file, "timeline", "unknown key '" + key + "'");
    // Latest clip end or marker time over all tracks; it becomes the duration when the file gives
    // none. Without any tracks it stays 0.
    double end = 0;
    const Json& tracks = j.contains("tracks") ? j["tracks"] : Json::array();
    if (!tracks.is_array()) Fail(file, "tracks", "expected a list");
    for (size_t ti = 0; ti < tracks.size(); ++ti) {
        const Json& tj = tracks[ti];
        std::string where = "tracks[" + std::to_string(ti) + "]";
        if (!tj.is_object() || !tj.contains("type") || !tj["type"].is_string())
            Fail(file, where, "a track is an object with a \"type\"");
        TimelineTrack track;
        track.type = tj["type"].get<std::string>();
        // The defaults chain: {"type": "Loop"} alone gets the name "Loop" and, from that, the
        // stream "Loop".
        track.name = tj.value("name", track.type);
        track.streamName = tj.value("stream", track.name);
        // The built-in names are tested before the registry, so a factory registered as "Signal"
        // would not be used for that track type.
        if (track.type == "Animation")
            track.kind = TimelineTrackKind::Animation;
        else if (track.type == "Activation")
            track.kind = TimelineTrackKind::Activation;
        else if (track.type == "Signal")
            track.kind = TimelineTrackKind::Signal;
        else if (TimelineClipTypes::Find(track.type))
            track.kind = TimelineTrackKind::Custom;
        else
            Fail(file, where, "unknown track type '" + track.type + "'");
        // Accepted on a track of any kind. When the key is absent, the struct's default, Revert,
        // stands.
        if (tj.contains("postPlayback")) {
            std::string p = tj["postPlayback"].is_string() ? tj["postPlayback"].get<std::string>() : "";
            if (p == "Revert")
                track.postPlayback = ActivationPostPlayback::Revert;
            else if (p == "Active")
                track.postPlayback = ActivationPostPlayback::Active;
            else if (p == "Inactive")
                track.postPlayback = ActivationPostPlayback::Inactive;
            else if (p == "LeaveAsIs")
                track.postPlayback = ActivationPostPlayback::LeaveAsIs;
            else
                Fail(file, where,
                     "postPlayback is Revert, Active, Inactive or LeaveAsIs, got " +
                         tj["postPlayback"].dump());
        }
        const Json& clips = tj.contains("clips") ? tj["clips"] : Json::array();
        if (!clips.is_array()) Fail(file, where, "\"clips\" must be a list");
        // An empty "clips" list is still accepted here, as an empty "markers" list is on the other
        // kinds.
        if (track.kind == TimelineTrackKind::Signal && !clips.empty())
            Fail(file, where, "a Signal track has markers, not clips");
        for (size_t ci = 0; ci < clips.size(); ++ci) {
            const Json& cj = clips[ci];
            std::string at = where + ".clips[" + std::to_string(ci) + "]";
            if (!cj.is_object()) Fail(file, at, "expected an object");
            TimelineClip clip;
            clip.start = Seconds(cj, "start", file, at, 0, true);
            clip.clipIn = Seconds(cj, "clipIn", file, at, 0);
            clip.speed = static_cast<float>(cj.value("speed", 1.0));
            clip.settings = cj;
            if (track.kind == TimelineTrackKind::Animation) {
                if (!cj.contains("clip") || !cj["clip"].is_string())
                    Fail(file, at, "an Animation clip names its \"clip\"");
                std::string path = cj["clip"].get<std::string>();
                // Loaded now, so a wrong path stops the timeline from loading instead of showing
                // up during playback.
                clip.animation = Resources::Load<AnimationClip>(path);
                if (!clip.animation) Fail(file, at, "no animation clip '" + path + "'");
                // Without a "duration" the clip lasts for the rest of the animation at its speed:
                // length 3, clipIn 1 and speed 2 give (3 - 1) / 2 = 1 second.
                clip.duration =
                    Seconds(cj, "duration", file, at, (clip.animation->length - clip.clipIn) / clip.speed);
            } else {
                // Other kinds have no animation to take a length from, so the duration is
                // required.
                clip.duration = Seconds(cj, "duration", file, at, 0, true);
            }
            // Also catches the computed default: a clipIn equal to the animation's length leaves 0
            // seconds.
            if (clip.duration <= 0) Fail(file, at, "a clip lasts longer than 0 seconds");
            end = std::max(end, clip.end());
            track.clips.push_back(std::move(clip));
        }
        // Sorted only after the loop, so the indices in error messages match the file. The sort is
        // stable: clips with the same start keep their order in the file.
        std::stable_sort(track.clips.begin(), track.clips.end(),
                         [](auto& a, auto& b) { return a.start < b.start; });
        const Json& markers = tj.contains("markers") ? tj["markers"] : Json::array();
        if (!markers.is_array()) Fail(file, where, "\"markers\" must be a list");
        if (track.kind != TimelineTrackKind::Signal && !markers.empty())
            Fail(file, where, "only Signal tracks have markers");
        for (size_t mi = 0; mi < markers.size(); ++mi) {
            const Json& mj = markers[mi];
            std::string at = where + ".markers[" + std::to_string(mi) + "]";
            if (!mj.is_object() || !mj.contains("method") || !mj["method"].is_string())
                Fail(file, at, "a marker names its \"method\"");
            SignalMarker m;
            m.time = Seconds(mj, "time", file, at, 0, true);
            m.method = mj["method"].get<std::string>();
            m.type = mj.value("type", std::string());
            if (mj.contains("arg")) m.arg = ArgOf(mj["arg"], file, at);
            // With a type, that component must exist and have the method. Without one, it is
            // enough that some component type has it; whether the bound object carries such a
            // component is not known here.
            if (!m.type.empty()) {
                const TypeInfo* t = TypeRegistry::Get().Find(m.type);
                if (!t || !t->isComponent) Fail(file, at, "unknown component type '" + m.type + "'");
                if (!t->FindMethod(m.method))
                    Fail(file, at, m.type + " has no method '" + m.method + "' that content can call");
            } else {
                bool known = false;
                for (const TypeInfo* t : TypeRegistry::Get().All())
                    known = known || (t->isComponent && t->FindMethod(m.method));
                if (!known)
                    Fail(file, at, "no component type has a method '" + m.method + "' that content can call");
            }
            // Markers lengthen the timeline too: clips ending at 4 and a marker at 5 give a
            // default duration of 5.
            end = std::max(end, m.time);
            track.markers.push_back(std::move(m));
        }
        std::stable_sort(track.markers.begin(), track.markers.end(),
                         [](auto& a, auto& b) { return a.time < b.time; });
        asset->tracks.push_back(std::move(track));
    }
    // Read last because the fallback needs the final `end`. A written duration wins even when it
    // is shorter than the content.
    asset->duration = Seconds(j, "duration", file, "timeline", end);
    return asset;
}

namespace {
// The constant exists only so that its initialiser runs at startup and registers the loader. The
// file name goes to both the parser and FromJson, so either can name the file in its errors.
const bool kTimelineLoader = [] {
    Resources::RegisterLoader<TimelineAsset>(
        {".timeline.json"}, [](const std::filesystem::path& f, const std::string&) {
            std::string file = f.string();
            return TimelineAsset::FromJson(Content::ParseJson(Resources::ReadFile(f), file), file);
        });
    return true;
}();
}  // namespace

}  // namespace engine
