#pragma once
// The player's best percentage climbed on each stage, shown on the fail screen. It lives in a
// storage file of its own (Best_Data, one entry "Stage<N>" per stage), so the save record keeps
// its format and old and new records load both ways. A missing, broken or unreadable file, or an
// entry of another kind, reads as no best yet; a file that cannot be written loses the best, not
// the game.
#include <optional>
#include <string>

class StageBest {
public:
    static std::optional<int> Load(int stage);
    // Keeps `percent` as the stage's best when it beats the best so far (or there is none);
    // returns the best before it.
    static std::optional<int> Keep(int stage, int percent);

    static std::string TagOf(int stage) { return "Stage" + std::to_string(stage); }
};
