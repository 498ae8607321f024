/*
 * Reads a JSON list of input events, files them by frame, and queues them into a world when their
 * frame comes; ToJson writes a single event in the same format, which is how recordings store
 * input. FromFile, FromJsonText and FromJson each hand on to the next, and Add checks and stores
 * one entry at a time. Both directions use the same tables of names, so what ToJson writes can be
 * read back by Add. Requests to save a replay share the list but are kept apart from the events.
 */
#include "app/ScriptedInput.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <stdexcept>
#include <utility>

#include "engine/core/Content.h"
#include "engine/core/FileRead.h"
#include "engine/core/Resources.h"

namespace app {

using engine::InputEvent;
using engine::Json;

ScriptedInput ScriptedInput::FromFile(const std::string& file) {
    return FromJsonText(engine::Resources::ReadFile(file, engine::kMaxInputFileBytes), file);
}

ScriptedInput ScriptedInput::FromJsonText(const std::string& text, const std::string& file) {
    return FromJson(engine::Content::ParseJson(text, file), file);
}

namespace {
// Event kinds and keys by their names in a script.
constexpr std::pair<const char*, InputEvent::Kind> kKinds[] = {
    {"press", InputEvent::Kind::Press}, {"release", InputEvent::Kind::Release},
    {"move", InputEvent::Kind::Move},   {"key", InputEvent::Kind::Key},
    {"pause", InputEvent::Kind::Pause}, {"focus", InputEvent::Kind::Focus},
    {"text", InputEvent::Kind::Text}};
// A key missing from this table cannot be scripted and is left out of recordings. The message for
// an unknown key in Add lists these names by hand, so a new key is added there too.
constexpr std::pair<const char*, engine::KeyCode> kKeys[] = {
    {"escape", engine::KeyCode::Escape},
    {"space", engine::KeyCode::Space},
    {"backspace", engine::KeyCode::Backspace},
    {"enter", engine::KeyCode::Enter},
    {"up", engine::KeyCode::Up},
    {"p", engine::KeyCode::P},
    {"gamepad-a", engine::KeyCode::GamepadA},
    {"gamepad-b", engine::KeyCode::GamepadB},
    {"gamepad-start", engine::KeyCode::GamepadStart}};
}  // namespace

// Gives null for a key without a name in the table, and the caller must test for that before
// keeping the entry.
Json ScriptedInput::ToJson(long long frame, const InputEvent& event) {
    Json entry = {{"frame", frame}};
    for (auto& [name, kind] : kKinds)
        if (kind == event.kind) entry["event"] = name;
    // Leaving out both coordinates is what tells Add that the event has no position; writing zeros
    // would turn it into one at 0, 0.
    if (event.hasPosition) {
        entry["x"] = event.position.x;
        entry["y"] = event.position.y;
    }
    switch (event.kind) {
        case InputEvent::Kind::Key: {
            auto key = std::find_if(std::begin(kKeys), std::end(kKeys),
                                    [&](auto& k) { return k.second == event.key; });
            if (key == std::end(kKeys)) return nullptr;
            entry["key"] = key->first;
            entry["value"] = event.value;
            break;
        }
        case InputEvent::Kind::Pause:
        case InputEvent::Kind::Focus:
            entry["value"] = event.value;
            break;
        case InputEvent::Kind::Text:
            entry["text"] = event.text;
            break;
        // Press, Release and Move have nothing to add to their position. Their `value` is not
        // written, and reads back as true.
        default:
            break;
    }
    return entry;
}

ScriptedInput ScriptedInput::FromJson(const Json& j, const std::string& file) {
    if (!j.is_array()) throw std::runtime_error(file + ": expected a list of input events");
    ScriptedInput script;
    for (size_t i = 0; i < j.size(); ++i) {
        std::string where = file + ": entry " + std::to_string(i);
        try {
            // Add's own errors already name the entry and pass through. The library's do not, so
            // they are caught and given the file and the entry's number, counted from 0.
            script.Add(j[i], where);
        } catch (const Json::exception& e) {
            throw std::runtime_error(where + ": " + e.what());
        }
    }
    return script;
}

void ScriptedInput::Add(const Json& e, const std::string& where) {
    if (!e.is_object() || !e.contains("frame") || !e["frame"].is_number_integer() || !e.contains("event") ||
        !e["event"].is_string())
        throw std::runtime_error(where + ": needs a whole-number \"frame\" and an \"event\"");
    InputEvent ev;
    std::string kind = e["event"].get<std::string>();
    // Tested before the table of kinds, since this is no input event: it never reaches Feed, but
    // it does count as an entry.
    if (kind == "save-replay") {
        saveReplayFrames_.insert(e["frame"].get<long long>());
        ++count_;
        return;
    }
    auto named = std::find_if(std::begin(kKinds), std::end(kKinds), [&](auto& k) { return kind == k.first; });
    if (named == std::end(kKinds)) throw std::runtime_error(where + ": unknown event '" + kind + "'");
    ev.kind = named->second;
    // One coordinate is enough and the other is then 0: an entry with just "x": 40 lies at 40, 0.
    if (e.contains("x") || e.contains("y")) {
        // Tested as raw JSON first, because asking for a double below would throw the library's
        // own error on a string.
        if (!e.value("x", Json(0)).is_number() || !e.value("y", Json(0)).is_number())
            throw std::runtime_error(where + ": \"x\" and \"y\" are numbers");
        // Far past any screen, but inside a float.
        constexpr double kFarthest = 1e6;
        const double x = e.value("x", 0.0), y = e.value("y", 0.0);
        if (!(std::fabs(x) <= kFarthest && std::fabs(y) <= kFarthest))
            throw std::runtime_error(where + ": \"x\" and \"y\" are pixels from -1000000 to 1000000");
        ev.position = {static_cast<float>(x), static_cast<float>(y)};
    } else {
        ev.hasPosition = false;
    }
    // Without a "value" the event means on, so a bare "pause" entry pauses.
    ev.value = e.value("value", true);
    if (ev.kind == InputEvent::Kind::Text) {
        if (!e.contains("text") || !e["text"].is_string())
            throw std::runtime_error(where + ": a text event needs a \"text\"");
        ev.text = e["text"].get<std::string>();
    }
    long long frame = e["frame"].get<long long>();
    if (ev.kind == InputEvent::Kind::Key) {
        std::string key = e.value("key", std::string());
        auto named =
            std::find_if(std::begin(kKeys), std::end(kKeys), [&](auto& k) { return key == k.first; });
        if (named == std::end(kKeys))
            throw std::runtime_error(where + ": \"key\" is one of escape, space, backspace, enter, up, p, " +
                                     "gamepad-a, gamepad-b, gamepad-start");
        ev.key = named->second;
        // A held key is a key with "value": true, later one with false; without a "value"
        // it is a press and a release within the frame.
        if (!e.contains("value")) {
            // A "space" key at frame 10 without a "value" is stored here as true, and the shared
            // push below stores it again as false. Both land in frame 10 in that order, while
            // count_ rises by one, as it counts entries and not events.
            ev.value = true;
            byFrame_[frame].push_back(ev);
            ev.value = false;
        } else if (!e["value"].is_boolean()) {
            throw std::runtime_error(where + ": \"value\" is true or false");
        }
    }
    // Entries may come in any order of frames, as they are filed by number; those of one frame
    // keep the order of the script.
    byFrame_[frame].push_back(ev);
    ++count_;
}

// Queues the events of exactly this frame. Nothing is used up or carried over: a frame that is
// skipped loses its events, and a second call for the same frame queues them again.
void ScriptedInput::Feed(engine::World& world, long long frame) const {
    auto it = byFrame_.find(frame);
    if (it == byFrame_.end()) return;
    for (auto& e : it->second) world.QueueInput(e);
}

}  // namespace app
