/*
 * Both ends of a run's recording: the run is gathered into a RunRecording and written as JSON, and
 * a JSON text is checked and set up to be played again. On the recording side StartRecording makes
 * a header, RunRecorder takes it over and adds checkpoints, input, steps and sizes as frames go
 * by, and From cuts a replay out of that for saving. On the replay side FromText refuses bad
 * values, UseReplay turns the recording into options, and PrepareReplayDirectory lays out the
 * start files. A replay with a checkpoint also needs CheckpointResume, which puts the recorded
 * state in at the same scene hook it was read from. Frame numbers count from the start of the
 * whole run, even in a replay that begins at a checkpoint.
 */
#include "app/RunRecording.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdlib>
#include <stdexcept>

#include "app/ScriptedInput.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/host/AtomicFile.h"
#include "engine/host/Base64.h"
#include "engine/host/Crypto.h"
#include "engine/host/Host.h"
#include "engine/host/PlayerPrefs.h"
#include "game/data/WindowSettings.h"
#include "util/RandomExtensions.h"

// The frame clock in a checkpoint, every field by its name.
namespace engine {
// The macro stands in namespace engine so that nlohmann finds the conversions by the type's own
// namespace. Reading throws when a listed field is missing. A field of TimeState that is not
// listed here is neither written nor read, so a resumed clock would keep its default for it.
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(TimeState, deltaTime, unscaledDeltaTime, smoothDeltaTime, fixedDeltaTime,
                                   maximumDeltaTime, timeScale, time, unscaledTime, fixedTime,
                                   realtimeSinceStartup, frameCount, fixedStepCount, fixedAccumulator,
                                   inFixedStep)
}  // namespace engine

namespace app {

using engine::Json;

namespace {

// Holds both for recording (DataDirectoryFiles) and for reading (FromText), so a directory that
// can be recorded can also be loaded.
constexpr size_t kMostStartFiles = 64;
// The test environment that shapes a run: the stand-in advertisements and the network.
constexpr const char* kEnvironment[] = {"RADISH_TEST_ADS", "RADISH_TEST_NETWORK"};
// 1048576 bytes. The message in DataDirectoryFiles spells this out as "1 MiB", so the two change
// together.
constexpr uintmax_t kLargestStartFile = 1 << 20;

// Keeps replays and screenshots out of the start files. The "replay-" prefix is the one
// SaveLastMinute writes, so without this test each saved replay would be packed into the next ones
// and count towards the file limit.
bool IsRecordingOrPicture(const std::filesystem::path& file) {
    auto name = file.filename().string();
    return file.extension() == ".png" || name.starts_with("replay-") || name.ends_with(".replay.json");
}

// Reads a field that must be there. When `j` is not an object, contains() is false, so a bare
// number in a list of objects is reported as lacking the field.
template <class T>
T Field(const Json& j, const char* name, const std::string& file) {
    if (!j.contains(name))
        throw std::runtime_error(file + ": the replay has no \"" + std::string(name) + "\"");
    try {
        return j.at(name).get<T>();
    } catch (const Json::exception& e) {
        // A wrong type, or a field missing inside it (the checkpoint's clock); nlohmann's words name which.
        throw std::runtime_error(file + ": the replay's \"" + std::string(name) +
                                 "\" has the wrong type or " + "misses a field (" + e.what() + ")");
    }
}

// The scene's name is written along with the state so that CheckpointFromJson can refuse a
// checkpoint meant for another scene.
Json CheckpointJson(const RunCheckpoint& c) {
    Json j = {{"frame", c.frame},
              {"scene", kCheckpointScene},
              {"clock", c.clock},
              {"random", c.random},
              {"generatorsMade", c.generatorsMade}};
    // A missing "autoplay" key means the run had no built-in player; the reader tests for the key,
    // not for a null.
    if (c.autoplay)
        j["autoplay"] = {{"failsInRow", c.autoplay->failsInRow},
                         {"stageEnds", c.autoplay->stageEnds},
                         {"releaseNext", c.autoplay->releaseNext}};
    return j;
}

RunCheckpoint CheckpointFromJson(const Json& j, const std::string& file) {
    if (!j.is_object()) throw std::runtime_error(file + ": the replay's \"checkpoint\" is not an object");
    if (Field<std::string>(j, "scene", file) != kCheckpointScene)
        throw std::runtime_error(file + ": the replay's checkpoint is not at the " + kCheckpointScene +
                                 " scene");
    RunCheckpoint c;
    c.frame = Field<long long>(j, "frame", file);
    c.clock = Field<engine::TimeState>(j, "clock", file);
    c.random = Field<engine::Random::State>(j, "random", file);
    c.generatorsMade = Field<uint64_t>(j, "generatorsMade", file);
    if (j.contains("autoplay")) {
        Json a = Field<Json>(j, "autoplay", file);
        c.autoplay = AutoPlayer::Carry{Field<int>(a, "failsInRow", file), Field<int>(a, "stageEnds", file),
                                       Field<bool>(a, "releaseNext", file)};
    }
    // The frame is stored twice: events and steps are placed by c.frame, while the resumed world
    // counts on from clock.frameCount. With 1200 in one and 1199 in the other, each input would
    // arrive a frame off.
    if (c.frame < 0 || c.clock.frameCount != c.frame)
        throw std::runtime_error(file + ": the replay's checkpoint frame does not match its clock");
    return c;
}

// A size the game's window can have.
bool ScreenSizeInRange(int width, int height) {
    // Used for the size a replay starts with as well as for each later change of it.
    return width > 0 && height > 0 && width <= WindowSettings::kMaximum && height <= WindowSettings::kMaximum;
}

}  // namespace

// frameSteps[0] belongs to the frame after FirstFrame(). With a checkpoint at 100 and three steps,
// frame 101 reads index 0 and frame 103 index 2; frame 110 is held at index 2 and frame 100 at
// index 0.
float RunRecording::StepOf(long long frame) const {
    if (frameSteps.empty()) return dt;
    size_t i = static_cast<size_t>(
        std::clamp<long long>(frame - FirstFrame() - 1, 0, static_cast<long long>(frameSteps.size()) - 1));
    return frameSteps[i];
}

// Start files go through Base64 because they may hold bytes that are not UTF-8, on which dump()
// throws. `files` begins as an empty object, since a null would not read back as a map when there
// are no start files.
std::string RunRecording::ToText() const {
    Json files = Json::object();
    for (auto& [name, bytes] : startFiles) files[name] = engine::Base64::Encode(bytes);
    Json j = {{"format", kFormat},  {"content", content},         {"version", version},
              {"seed", seed},       {"frames", frames},           {"startUtcSeconds", startUtcSeconds},
              {"options", options}, {"environment", environment}, {"startFiles", files},
              {"events", events}};
    // Exactly one of the two keys is written, and FromText looks for "frameSteps" first.
    if (frameSteps.empty())
        j["dt"] = dt;
    else
        j["frameSteps"] = frameSteps;
    if (!screens.empty()) {
        Json list = Json::array();
        for (auto& s : screens)
            list.push_back({{"frame", s.frame}, {"size", {s.width, s.height}}, {"redraw", s.redraw}});
        j["screens"] = list;
    }
    if (checkpoint) j["checkpoint"] = CheckpointJson(*checkpoint);
    return j.dump(1) + "\n";
}

// Reads the fields in an order that matters: the checkpoint comes before the screen changes and
// the frame count, because both are checked against FirstFrame().
RunRecording RunRecording::FromText(const std::string& text, const std::string& file) {
    Json j = engine::Content::ParseJson(text, file);
    // A missing "format" becomes null here, which differs from the string, so it gets the same
    // message as a wrong one.
    if (!j.is_object() || j.value("format", Json()) != kFormat)
        throw std::runtime_error(file + ": not a replay of this game (\"format\" is not \"" +
                                 std::string(kFormat) + "\")");
    RunRecording r;
    r.content = Field<std::string>(j, "content", file);
    r.version = Field<std::string>(j, "version", file);
    r.seed = Field<unsigned>(j, "seed", file);
    r.frames = Field<long long>(j, "frames", file);
    r.startUtcSeconds = Field<long long>(j, "startUtcSeconds", file);
    r.options = Field<Json>(j, "options", file);
    r.environment = Field<std::map<std::string, std::string>>(j, "environment", file);
    r.events = Field<Json>(j, "events", file);
    if (j.contains("frameSteps"))
        r.frameSteps = Field<std::vector<float>>(j, "frameSteps", file);
    else
        r.dt = Field<float>(j, "dt", file);
    // Must stay above the screens: without the checkpoint FirstFrame() is 0, and changes from
    // before the replay's start would pass.
    if (j.contains("checkpoint")) r.checkpoint = CheckpointFromJson(j.at("checkpoint"), file);
    if (j.contains("screens")) {
        for (auto& entry : Field<Json>(j, "screens", file)) {
            ScreenChange s;
            s.frame = Field<long long>(entry, "frame", file);
            const auto size = Field<std::array<int, 2>>(entry, "size", file);
            s.width = size[0];
            s.height = size[1];
            s.redraw = Field<bool>(entry, "redraw", file);
            // With a checkpoint at frame 500, a change at 500 is refused and one at 501 is taken.
            // Two changes may share a frame, as a new size and the redraw for it can, but the list
            // may not go backwards.
            if (!ScreenSizeInRange(s.width, s.height) || s.frame <= r.FirstFrame() ||
                (!r.screens.empty() && s.frame < r.screens.back().frame))
                throw std::runtime_error(file + ": the replay's screen change at frame " +
                                         std::to_string(s.frame) + " is out of range or order");
            r.screens.push_back(s);
        }
    }
    // A single step for the whole run must be above 0, while one step among frameSteps may be 0.
    // The comparisons are negated so that a NaN fails them too. `frames` may equal FirstFrame(),
    // which leaves no frame to play after the checkpoint.
    if (r.frames < r.FirstFrame() || !r.options.is_object() || (r.frameSteps.empty() && !(r.dt > 0)) ||
        std::any_of(r.frameSteps.begin(), r.frameSteps.end(), [](float s) { return !(s >= 0); }))
        throw std::runtime_error(file + ": the replay's frames, options or frame steps are out of range");
    for (auto& [name, encoded] : Field<std::map<std::string, std::string>>(j, "startFiles", file)) {
        // PrepareReplayDirectory joins the name to the replay's folder, so a name with a slash, or
        // "..", would lead out of that folder.
        if (name.empty() || name.find('/') != std::string::npos || name == "." || name == "..")
            throw std::runtime_error(file + ": the replay's start file '" + name +
                                     "' is not a plain file name");
        try {
            r.startFiles[name] = engine::Base64::Decode(encoded);
        } catch (const engine::Base64Error& e) {
            throw std::runtime_error(file + ": the replay's start file '" + name + "': " + e.what());
        }
        // Tested after each file is added: the 65th file throws, and a file of exactly 1048576
        // bytes still passes.
        if (r.startFiles.size() > kMostStartFiles || r.startFiles[name].size() > kLargestStartFile)
            throw std::runtime_error(
                file + ": the replay's start files are more than a data directory holds (at '" + name + "')");
    }
    return r;
}

// Paths are sorted because a directory iterator gives them in no fixed order, and the same content
// would otherwise hash differently from one machine to the next. All files are held in memory
// together before hashing.
std::string ContentFingerprint(const std::filesystem::path& dir) {
    std::vector<std::filesystem::path> files;
    for (auto& entry : std::filesystem::recursive_directory_iterator(dir))
        if (entry.is_regular_file()) files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    std::string all;
    for (auto& f : files) {
        std::string bytes = engine::Resources::ReadFile(f);
        // The path and the size go before the bytes, so a file "a" holding "bc" adds "a", "2" and
        // "bc" on separate lines. The size marks where the bytes end, which keeps two different
        // sets of files from joining into the same text. generic_string() writes slashes the same
        // way on each platform.
        all += std::filesystem::relative(f, dir).generic_string() + '\n' + std::to_string(bytes.size()) +
               '\n' + bytes;
    }
    return engine::Crypto::Sha256Hex(all);
}

// A directory that does not exist yet gives an empty map, as for a first run. Folders inside it
// are passed over, not searched.
std::map<std::string, std::string> DataDirectoryFiles(const std::filesystem::path& dir) {
    std::map<std::string, std::string> files;
    if (!std::filesystem::is_directory(dir)) return files;
    for (auto& entry : std::filesystem::directory_iterator(dir)) {
        if (!entry.is_regular_file() || IsRecordingOrPicture(entry.path())) continue;
        // Tested before the file is read, so a huge file is refused without being loaded. Skipped
        // replays and pictures do not count towards the limit.
        if (files.size() == kMostStartFiles || entry.file_size() > kLargestStartFile)
            throw std::runtime_error("the data directory " + dir.string() + " is too big to record (at " +
                                     entry.path().filename().string() + ": at most " +
                                     std::to_string(kMostStartFiles) + " files of 1 MiB)");
        files[entry.path().filename().string()] = engine::Resources::ReadFile(entry.path());
    }
    return files;
}

// Gives the header a RunRecorder starts from, with no events, steps or checkpoint yet. The caller
// must have chosen the seed: when o.seed is empty, 0 is recorded.
RunRecording StartRecording(const Options& o, int width, int height, const std::filesystem::path& dataDir,
                            const std::filesystem::path& contentDir) {
    RunRecording r;
    r.content = ContentFingerprint(contentDir);
    r.version = engine::Host::AppVersion();
    r.seed = o.seed.value_or(0);
    r.dt = o.dt;
    r.startUtcSeconds =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
            .count();
    // UseReplay reads these keys back with at(), so an option added here has to be read there, and
    // one that is read there must be written here. The size comes from the arguments, not from
    // `o`.
    r.options = {{"lang", o.lang},         {"size", {width, height}},
                 {"autoplay", o.autoplay}, {"autoplayNoCling", o.autoplayNoCling},
                 {"stages", o.stages},     {"agreement", o.agreement},
                 {"debug", o.debug}};
    // A variable that is not set is left out, which UseReplay takes as an order to unset it.
    for (const char* name : kEnvironment)
        if (const char* value = std::getenv(name)) r.environment[name] = value;
    r.startFiles = DataDirectoryFiles(dataDir);
    return r;
}

// The content is compared before `o` is touched. A failure further down can leave `o` partly
// filled, so it is not to be used after a throw. The environment changes for the whole process, so
// this has to run before the code that reads those variables.
void UseReplay(const RunRecording& replay, const std::string& fingerprint, Options& o) {
    if (replay.content != fingerprint)
        throw std::runtime_error("the replay was recorded with other content (version " + replay.version +
                                 ", content " + replay.content.substr(0, 12) + "; this game's content is " +
                                 fingerprint.substr(0, 12) + "): play it with the game that recorded it");
    const Json& j = replay.options;
    try {
        o.lang = j.at("lang").get<std::string>();
        o.width = j.at("size").at(0).get<int>();
        o.height = j.at("size").at(1).get<int>();
        o.autoplay = j.at("autoplay").get<bool>();
        o.autoplayNoCling = j.at("autoplayNoCling").get<bool>();
        o.stages = j.at("stages").get<int>();
        o.agreement = j.at("agreement").get<bool>();
        o.debug = j.at("debug").get<bool>();
    } catch (const Json::exception&) {
        throw std::runtime_error("the replay's options are incomplete or of the wrong type");
    }
    if (!ScreenSizeInRange(o.width, o.height))
        throw std::runtime_error("the replay's screen size is out of range");
    o.headless = true;
    o.seed = replay.seed;
    // A replay with a step for each frame has dt 0; `o` then keeps its own step and the frames
    // take theirs from StepOf.
    o.dt = replay.dt > 0 ? replay.dt : o.dt;
    // For a replay of 1000 frames, asking for 300 plays to frame 300 and asking for 5000 plays to
    // 1000. For a replay from a checkpoint this is still a frame number of the whole run, not a
    // length.
    o.frames = o.frames ? std::min(*o.frames, replay.frames) : replay.frames;
    o.stage.reset();  // the start files carry the stage
    if (replay.checkpoint) o.agreement = false;
    // Variables the recorded run did not have are removed, or a value left in the shell would
    // change the replay.
    for (const char* name : kEnvironment) {
        auto it = replay.environment.find(name);
        if (it != replay.environment.end())
            setenv(name, it->second.c_str(), 1);
        else
            unsetenv(name);
    }
}

std::filesystem::path PrepareReplayDirectory(const RunRecording& replay, std::filesystem::path dir) {
    if (dir.empty()) {
        // mkdtemp fills in the six trailing X.
        std::string pattern =
            (std::filesystem::temp_directory_path() / ("radish-replay-" + std::string(6, 'X'))).string();
        // mkdtemp writes the chosen name into the buffer it is given, so `pattern` is a string of
        // our own and holds the real path afterwards.
        if (!mkdtemp(pattern.data()))
            throw std::runtime_error("cannot make a folder for the replay in " + pattern);
        dir = pattern;
    } else if (std::filesystem::exists(dir) && !std::filesystem::is_empty(dir)) {
        throw std::runtime_error("the replay plays in an empty data directory, and " + dir.string() +
                                 " holds files (leave out --data-dir for a new one)");
    }
    // Does nothing for the temporary folder just made; a folder named by the caller may still lack
    // itself or its parents.
    std::filesystem::create_directories(dir);
    for (auto& [name, bytes] : replay.startFiles) engine::WriteFileAtomic(dir / name, bytes);
    return dir;
}

void RunWallClockFrom(long long startUtcSeconds) {
    auto start = std::chrono::system_clock::time_point(std::chrono::seconds(startUtcSeconds));
    // The time is worked out at each call: a start of 1000 with 2.5 seconds played gives 1002.5.
    // Before there is a world it is the start itself. When a checkpoint is resumed,
    // realtimeSinceStartup jumps to the recorded value and the wall clock jumps with it, which is
    // why a replay cut from the middle still carries the start of the whole run.
    engine::Host::SetClock([start] {
        double played =
            engine::World::HasCurrent() ? engine::World::Current().time().realtimeSinceStartup : 0.0;
        return start + std::chrono::duration_cast<std::chrono::system_clock::duration>(
                           std::chrono::duration<double>(played));
    });
}

CheckpointResume::CheckpointResume(engine::World& world, const RunCheckpoint& checkpoint) {
    // The callback holds its own copy of the checkpoint and shares the `reached` flag, so it does
    // not depend on this object staying alive. The world is held by reference.
    world.sceneBuilding.push_back([&world, checkpoint, reached = reached_](const std::string& scene) {
        // Works once: when the scene is built again later in the replay, the clock and the
        // generators must run on, not fall back to the checkpoint.
        if (*reached || scene != kCheckpointScene) return;
        *reached = true;
        // TakeCheckpoint reads the state from this same hook, so whatever draws random numbers
        // after it gets the same ones as in the recorded run.
        world.time() = checkpoint.clock;
        engine::Random::SetState(checkpoint.random);
        TimeSeededRandom::SetMadeCount(checkpoint.generatorsMade);
        if (checkpoint.autoplay)
            if (auto* player = world.FindSystem<AutoPlayer>()) player->Resume(*checkpoint.autoplay);
    });
}

// The start files move from the header into the first Start, because each start has its own set
// and From puts the right one back. The header's options must hold "size", else at() throws. This
// first start has no checkpoint and a realtime of 0.
RunRecorder::RunRecorder(RunRecording header, bool keepAll) : header_(std::move(header)), keepAll_(keepAll) {
    Start start;
    start.files = std::move(header_.startFiles);
    header_.startFiles.clear();
    width_ = start.width = header_.options.at("size").at(0).get<int>();
    height_ = start.height = header_.options.at("size").at(1).get<int>();
    starts_.push_back(std::move(start));
}

void RunRecorder::Watch(engine::World& world) {
    world.sceneBuilding.push_back([this, &world](const std::string& scene) {
        if (scene == kCheckpointScene) TakeCheckpoint(world);
    });
}

void RunRecorder::TakeCheckpoint(const engine::World& world) {
    Start start;
    // The frame and the clock's frameCount come from the same value, which CheckpointFromJson
    // insists on.
    start.checkpoint = RunCheckpoint{world.time().frameCount, world.time(), engine::Random::GetState(),
                                     TimeSeededRandom::MadeCount(), std::nullopt};
    if (auto* player = world.FindSystem<AutoPlayer>()) start.checkpoint->autoplay = player->carry();
    start.realtime = world.time().realtimeSinceStartup;
    // The size of the window at this moment, since a replay from here opens with it and knows
    // nothing of earlier changes.
    start.width = width_;
    start.height = height_;
    try {
        // Preferences set and not yet written are part of the state a fresh start reads.
        engine::PlayerPrefs::Save();
        start.files = DataDirectoryFiles(engine::Host::DataDirectory());
    } catch (const std::exception& e) {
        // The last minute then starts at an earlier checkpoint.
        engine::Log::Warning(std::string("replay checkpoint: ") + e.what());
        return;
    }
    starts_.push_back(std::move(start));
}

// A start can go once the one after it is old enough to cover the last minute. With starts at 0,
// 30 and 70 seconds and now at 95, the limit is 35: the start at 0 goes because 30 is within it,
// and 30 stays because 70 is not.
void RunRecorder::Prune(double now) {
    // With keepAll the run's start stays: only checkpoints between it and the last minute go.
    const size_t first = keepAll_ ? 1 : 0;
    while (starts_.size() >= first + 2 && starts_[first + 1].realtime <= now - kLastSeconds)
        starts_.erase(starts_.begin() + static_cast<long>(first));
    if (keepAll_) return;
    // From takes what lies after a start's frame, so input and screen changes at or before the
    // oldest start are of no more use.
    const long long from = starts_.front().frame();
    while (!events_.empty() && events_.front().at("frame").get<long long>() <= from) events_.pop_front();
    while (!screens_.empty() && screens_.front().frame <= from) screens_.pop_front();
    // stepsFrom_ moves with each step dropped, as it is the frame of steps_.front(). While the
    // step is still fixed, steps_ is empty and this does nothing.
    for (; !steps_.empty() && stepsFrom_ <= from; ++stepsFrom_) steps_.pop_front();
}

// Call once before each frame: the world still counts the frame before, hence the + 1. A frame
// left out would put later entries of steps_ under the wrong frame.
void RunRecorder::NoteFrame(const engine::World& world, size_t firstExternal, float dt) {
    long long frame = world.time().frameCount + 1;
    const auto& queued = world.QueuedInput();
    for (size_t i = firstExternal; i < queued.size(); ++i) {
        Json entry = ScriptedInput::ToJson(frame, queued[i]);
        // ToJson gives null for a key that has no name in a script, and such an event is not
        // recorded.
        if (!entry.is_null()) events_.push_back(std::move(entry));
    }
    // The step the first frame really takes replaces the one from the options, and later steps are
    // compared with it.
    if (frame == 1) header_.dt = dt;
    if (fixedStep_ && dt != header_.dt) {
        // From here on each frame's step is kept, with the steps before it as they were.
        fixedStep_ = false;
        // Fills in the frames that had the fixed step. If the oldest start is at frame 100 and the
        // step first differs at 104, stepsFrom_ becomes 101, three copies stand for 101 to 103,
        // and the line below adds 104. From then on steps are kept even if they become equal
        // again.
        stepsFrom_ = starts_.front().frame() + 1;
        steps_.assign(static_cast<size_t>(frame - stepsFrom_), header_.dt);
    }
    if (!fixedStep_) steps_.push_back(dt);
    Prune(world.time().realtimeSinceStartup);
}

void RunRecorder::NoteScreen(long long frame, int width, int height, bool redraw) {
    // A size set before the run is under way is its starting size, not a change, so it goes into
    // the header and the first start. A redraw that early is not kept.
    if (frame <= 1 && !redraw) {
        header_.options["size"] = {width, height};
        starts_.front().width = width;
        starts_.front().height = height;
    } else if (frame > 1) {
        screens_.push_back({frame, width, height, redraw});
    }
    // A redraw leaves the current size alone; a change of size moves it, and the next checkpoint
    // takes it from here.
    if (!redraw) {
        width_ = width;
        height_ = height;
    }
}

// Builds a replay from the shared header, with the files, size and checkpoint of `start` in place
// of the header's, and what was noted after its frame.
RunRecording RunRecorder::From(const Start& start, const engine::World& world) const {
    RunRecording r = header_;
    const long long first = start.frame();
    r.checkpoint = start.checkpoint;
    r.startFiles = start.files;
    r.options["size"] = {start.width, start.height};
    // The last frame's number, not a length: from a checkpoint at 3600 with the world at 7200,
    // `frames` is 7200 and 3600 of them are played.
    r.frames = world.time().frameCount;
    for (auto& e : events_)
        if (e.at("frame").get<long long>() > first) r.events.push_back(e);
    for (auto& s : screens_)
        if (s.frame > first) r.screens.push_back(s);
    if (!fixedStep_) {
        r.dt = 0;
        // With stepsFrom_ at 101, a start at 150 and the world at 153, this copies entries 50 to
        // 52 of steps_. It relies on NoteFrame having been called for each frame up to the world's
        // present one.
        for (long long frame = std::max(first + 1, stepsFrom_); frame <= r.frames; ++frame)
            r.frameSteps.push_back(steps_[static_cast<size_t>(frame - stepsFrom_)]);
    }
    return r;
}

RunRecording RunRecorder::Recording(const engine::World& world) const { return From(starts_.front(), world); }

RunRecording RunRecorder::LastSeconds(const engine::World& world, double seconds) const {
    const double before = world.time().realtimeSinceStartup - seconds;
    // Starts are in order of time, so searching from the back finds the newest one that is old
    // enough. With starts at 30 and 70 and now at 95, asking for 60 seconds picks 30 and replays
    // 65. If none is old enough, the oldest one kept is used.
    auto newest =
        std::find_if(starts_.rbegin(), starts_.rend(), [&](const Start& s) { return s.realtime <= before; });
    return From(newest == starts_.rend() ? starts_.front() : *newest, world);
}

void RunRecorder::Save(const RunRecording& recording, const std::filesystem::path& file) {
    engine::WriteFileAtomic(file, recording.ToText());
}

// The name starts with "replay-" so that IsRecordingOrPicture leaves the file out of later
// checkpoints, as it lies in the same data directory. Two saves at one frame share a name.
std::filesystem::path RunRecorder::SaveLastMinute(const engine::World& world) const {
    auto file =
        engine::Host::DataDirectory() / ("replay-" + std::to_string(world.time().frameCount) + ".json");
    Save(LastSeconds(world, kLastSeconds), file);
    return file;
}

}  // namespace app
