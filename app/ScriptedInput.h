#pragma once
// Input read from a file for headless runs: a JSON list of events by frame,
//   [{"frame": 10, "event": "press", "x": 375, "y": 600}, {"frame": 12, "event": "release"},
//    {"frame": 30, "event": "key", "key": "escape"}, {"frame": 40, "event": "pause", "value": true}]
// Positions are screen pixels from the bottom-left corner. Keys: escape, space, backspace, enter,
// up, p, gamepad-a, gamepad-b, gamepad-start; a key without "value" is pressed and released in
// its frame, with "value" true it is held until an entry with false. {"frame": 900, "event":
// "save-replay"} does what F9 does in a window once that frame has run: the last minute's replay
// goes into the data directory.
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Content.h"
#include "engine/core/World.h"

namespace app {

class ScriptedInput {
public:
    // Throws std::runtime_error naming the file and the entry on a malformed script (a JSON type
    // error included), and naming the file when it is longer than engine::kMaxInputFileBytes.
    static ScriptedInput FromFile(const std::string& file);
    static ScriptedInput FromJsonText(const std::string& text, const std::string& file);
    static ScriptedInput FromJson(const engine::Json& entries, const std::string& file);
    // The entry of `event` at `frame`, which FromJson reads back as the same event; null for a
    // key the game does not read (F1, F12: the window's own).
    static engine::Json ToJson(long long frame, const engine::InputEvent& event);
    // Queues the events of `frame` (1 = the first frame).
    void Feed(engine::World& world, long long frame) const;
    size_t size() const { return count_; }
    bool SavesReplay() const { return !saveReplayFrames_.empty(); }
    bool SavesReplayAfter(long long frame) const { return saveReplayFrames_.contains(frame); }

private:
    // One entry of the list; `where` names it in errors.
    void Add(const engine::Json& entry, const std::string& where);

    std::map<long long, std::vector<engine::InputEvent>> byFrame_;
    std::set<long long> saveReplayFrames_;
    size_t count_ = 0;
};

}  // namespace app
