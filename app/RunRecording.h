#pragma once
// A recorded run (--record FILE, F9 in a window) and its replay (--replay FILE): what shapes a
// run, so that playing it again gives the same frames, stage results and save record:
//   - the fingerprint of the content it was played with (a replay of other content refuses);
//   - the seed, the options that shape a run, the test environment (RADISH_TEST_*), the frame
//     step (or, for a window, each frame's step) and the number of frames;
//   - the wall clock at the start (the game's dates run from it on the frame clock);
//   - the data directory's files at the start, so the replay starts from the same save;
//   - every input event from outside the game (the window, a script) with its frame. The
//     built-in player's touches are not in it: it plays again and decides the same.
// The file is one JSON object; its events are entries of the scripted-input format.
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "app/Options.h"
#include "engine/core/Content.h"
#include "engine/core/World.h"

namespace app {

struct RunRecording {
    static constexpr const char* kFormat = "radish-ascent replay 1";

    std::string content;  // ContentFingerprint of the content played
    std::string version;  // the game's version, for the reader
    unsigned seed = 0;
    float dt = 0;                   // every frame's step; 0 when frameSteps has them
    std::vector<float> frameSteps;  // each frame's step from frame 1 (window runs)
    long long frames = 0;
    long long startUtcSeconds = 0;
    engine::Json options = engine::Json::object();   // the app's options that shape a run
    std::map<std::string, std::string> environment;  // RADISH_TEST_* variables that were set
    std::map<std::string, std::string> startFiles;   // the data directory's files by name
    engine::Json events = engine::Json::array();     // scripted-input entries

    // The step of frame `frame` (from 1).
    float StepOf(long long frame) const;

    std::string ToText() const;
    // Throws std::runtime_error naming the file and the field.
    static RunRecording FromText(const std::string& text, const std::string& file);
};

// The SHA-256 over every file under `dir` (its path relative to `dir` and its bytes, in path
// order): content that differs in any file, added or removed file has another fingerprint.
std::string ContentFingerprint(const std::filesystem::path& dir);

// The data directory's own files (not its folders, screenshots or replays), at most 64 of at
// most 1 MiB each; throws naming a file beyond that.
std::map<std::string, std::string> DataDirectoryFiles(const std::filesystem::path& dir);

// The start of a recording of the run `o` describes (its seed chosen, its screen size known),
// with the data directory `dataDir` as it is now and the content of `contentDir`.
RunRecording StartRecording(const Options& o, int width, int height, const std::filesystem::path& dataDir,
                            const std::filesystem::path& contentDir);
// The options of a replay: those of the recorded run, headless, for its frames (or fewer when
// `o` asks for fewer), with what `o` says about logging, the screenshot and the data directory.
// Sets the recorded test environment. Throws when the content differs from `fingerprint`.
void UseReplay(const RunRecording& replay, const std::string& fingerprint, Options& o);
// Writes the recorded start files into `dir`, which must be empty or not yet exist (a replay
// never overwrites a player's data). An empty `dir` is a new folder in the temporary directory.
// Returns the folder.
std::filesystem::path PrepareReplayDirectory(const RunRecording& replay, std::filesystem::path dir);
// From now on the game's wall clock is the recorded start plus the current world's frame clock,
// so dates in the save record and the analytics repeat in a replay.
void RunWallClockFrom(long long startUtcSeconds);

// Records a run's input and frame steps as the frame loop goes.
class RunRecorder {
public:
    explicit RunRecorder(RunRecording header) : recording_(std::move(header)) {}

    // Before the next frame runs: the events queued from `firstExternal` on in the world's
    // queue came from outside the game, and the frame will take `dt`.
    void NoteFrame(const engine::World& world, size_t firstExternal, float dt);
    // The run so far, as a replay of `world`'s frames up to now.
    RunRecording Recording(const engine::World& world) const;
    // Writes the run so far into `file` (atomically).
    void Save(const engine::World& world, const std::filesystem::path& file) const;

private:
    RunRecording recording_;
    bool fixedStep_ = true;
};

}  // namespace app
