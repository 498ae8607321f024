#pragma once
// A recorded run (--record FILE, F9 in a window) and its replay (--replay FILE): what shapes a
// run, so that playing it again gives the same frames, stage results and save record:
//   - the fingerprint of the content it was played with (a replay of other content refuses);
//   - the seed, the options that shape a run, the test environment (RADISH_TEST_*), the frame
//     step (or, for a window, each frame's step) and the number of frames;
//   - the wall clock at the start (the game's dates run from it on the frame clock);
//   - the data directory's files at the start, so the replay starts from the same save;
//   - every input event from outside the game (the window, a script) with its frame. The
//     built-in player's touches are not in it: it plays again and decides the same;
//   - every change of the window's size (a drag of its edge, fullscreen on or off) with its
//     frame, and the frame its art was drawn again for the new size.
// A replay of the last minute (F9) starts at a checkpoint instead of the run's start: a moment
// the Main scene was built, which a fresh start reaches with the data directory's files as they
// were then. Its replay starts fresh, and as its own Main is built it takes the recorded frame
// clock, random generators and the built-in player's carry.
// The file is one JSON object; its events are entries of the scripted-input format.
#include <deque>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/Options.h"
#include "engine/core/Content.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "game/bot/AutoPlayer.h"

namespace app {

// The scene a fresh start goes on to (from InitScene), where checkpoints are taken.
constexpr const char* kCheckpointScene = "Main";

// Where a replay cut from the middle of a run starts.
struct RunCheckpoint {
    long long frame = 0;  // the frame at whose end the scene was built
    engine::TimeState clock;
    engine::Random::State random{};
    uint64_t generatorsMade = 0;                // TimeSeededRandom's count
    std::optional<AutoPlayer::Carry> autoplay;  // with the built-in player
};

// The window's new size from `frame` on; `redraw`: the art was drawn again for it then.
struct ScreenChange {
    long long frame = 0;
    int width = 0, height = 0;
    bool redraw = false;
};

struct RunRecording {
    static constexpr const char* kFormat = "radish-ascent replay 1";

    std::string content;  // ContentFingerprint of the content played
    std::string version;  // the game's version, for the reader
    unsigned seed = 0;
    float dt = 0;                   // every frame's step; 0 when frameSteps has them
    std::vector<float> frameSteps;  // each frame's step from FirstFrame() + 1 (window runs)
    long long frames = 0;
    long long startUtcSeconds = 0;
    engine::Json options = engine::Json::object();   // the app's options that shape a run
    std::map<std::string, std::string> environment;  // RADISH_TEST_* variables that were set
    std::map<std::string, std::string> startFiles;   // the data directory's files by name
    engine::Json events = engine::Json::array();     // scripted-input entries
    std::vector<ScreenChange> screens;
    std::optional<RunCheckpoint> checkpoint;  // a replay of the last minute starts there

    // The last frame before the recording starts: its checkpoint's, else 0.
    long long FirstFrame() const { return checkpoint ? checkpoint->frame : 0; }
    // The step of frame `frame` (from FirstFrame() + 1).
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
// A replay from a checkpoint asks for no agreement: it was answered before. Sets the recorded
// test environment. Throws when the content differs from `fingerprint`.
void UseReplay(const RunRecording& replay, const std::string& fingerprint, Options& o);
// Writes the recorded start files into `dir`, which must be empty or not yet exist (a replay
// never overwrites a player's data). An empty `dir` is a new folder in the temporary directory.
// Returns the folder.
std::filesystem::path PrepareReplayDirectory(const RunRecording& replay, std::filesystem::path dir);
// From now on the game's wall clock is the recorded start plus the current world's frame clock,
// so dates in the save record and the analytics repeat in a replay.
void RunWallClockFrom(long long startUtcSeconds);

// A replay from a checkpoint: the fresh start runs until the checkpoint's scene is built, which
// then takes the recorded clock, generators and carry. Until then the replay's input and steps
// wait.
class CheckpointResume {
public:
    CheckpointResume(engine::World& world, const RunCheckpoint& checkpoint);
    bool reached() const { return *reached_; }

private:
    std::shared_ptr<bool> reached_ = std::make_shared<bool>(false);
};

// Records a run's input, frame steps and screen sizes as the frame loop goes, and its
// checkpoints at every build of kCheckpointScene. It keeps the whole run with `keepAll`
// (--record), else only what the replay of the last minute needs.
class RunRecorder {
public:
    static constexpr double kLastSeconds = 60;

    RunRecorder(RunRecording header, bool keepAll);
    // Takes checkpoints in `world` from now on; the recorder must outlive the world's frames.
    void Watch(engine::World& world);

    // Before the next frame runs: the events queued from `firstExternal` on in the world's
    // queue came from outside the game, and the frame will take `dt`.
    void NoteFrame(const engine::World& world, size_t firstExternal, float dt);
    // The window is `width` x `height` from `frame` on (with `redraw`, its art is drawn again
    // for that size then). Before frame 1 it is the size the run starts with.
    void NoteScreen(long long frame, int width, int height, bool redraw);

    // The run so far from its start, as a replay of `world`'s frames up to now (keepAll).
    RunRecording Recording(const engine::World& world) const;
    // The run so far from the newest checkpoint at least `seconds` of play back (or the oldest
    // one kept, or the run's start).
    RunRecording LastSeconds(const engine::World& world, double seconds) const;
    // Writes `recording` into `file` (atomically).
    static void Save(const RunRecording& recording, const std::filesystem::path& file);
    // F9: the last minute into "replay-<frame>.json" in the data directory; returns the file.
    std::filesystem::path SaveLastMinute(const engine::World& world) const;

private:
    // A point a replay can start from: the run's start (no checkpoint) or a checkpoint.
    struct Start {
        std::optional<RunCheckpoint> checkpoint;
        double realtime = 0;
        int width = 0, height = 0;
        std::map<std::string, std::string> files;
        long long frame() const { return checkpoint ? checkpoint->frame : 0; }
    };
    void TakeCheckpoint(const engine::World& world);
    // Drops the starts (and, without keepAll, the input and steps) the last minute needs no more.
    void Prune(double now);
    RunRecording From(const Start& start, const engine::World& world) const;

    RunRecording header_;  // what every replay of this run shares
    bool keepAll_;
    std::deque<Start> starts_;
    std::deque<engine::Json> events_;  // in frame order
    std::deque<float> steps_;          // frame steps from stepsFrom_, once they vary
    long long stepsFrom_ = 1;
    bool fixedStep_ = true;
    std::deque<ScreenChange> screens_;
    int width_ = 0, height_ = 0;  // the screen now
};

}  // namespace app
