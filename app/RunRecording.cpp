#include "app/RunRecording.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <stdexcept>

#include "app/ScriptedInput.h"
#include "engine/core/Resources.h"
#include "engine/host/AtomicFile.h"
#include "engine/host/Base64.h"
#include "engine/host/Crypto.h"
#include "engine/host/Host.h"

namespace app {

using engine::Json;

namespace {

constexpr size_t kMostStartFiles = 64;
// The test environment that shapes a run: the stand-in advertisements and the network.
constexpr const char* kEnvironment[] = {"RADISH_TEST_ADS", "RADISH_TEST_NETWORK"};
constexpr uintmax_t kLargestStartFile = 1 << 20;

bool IsRecordingOrPicture(const std::filesystem::path& file) {
    auto name = file.filename().string();
    return file.extension() == ".png" || name.starts_with("replay-") || name.ends_with(".replay.json");
}

template <class T>
T Field(const Json& j, const char* name, const std::string& file) {
    if (!j.contains(name))
        throw std::runtime_error(file + ": the replay has no \"" + std::string(name) + "\"");
    try {
        return j.at(name).get<T>();
    } catch (const Json::exception&) {
        throw std::runtime_error(file + ": the replay's \"" + std::string(name) + "\" has the wrong type");
    }
}

}  // namespace

float RunRecording::StepOf(long long frame) const {
    if (frameSteps.empty()) return dt;
    size_t i = static_cast<size_t>(
        std::clamp<long long>(frame - 1, 0, static_cast<long long>(frameSteps.size()) - 1));
    return frameSteps[i];
}

std::string RunRecording::ToText() const {
    Json files = Json::object();
    for (auto& [name, bytes] : startFiles) files[name] = engine::Base64::Encode(bytes);
    Json j = {{"format", kFormat},  {"content", content},         {"version", version},
              {"seed", seed},       {"frames", frames},           {"startUtcSeconds", startUtcSeconds},
              {"options", options}, {"environment", environment}, {"startFiles", files},
              {"events", events}};
    if (frameSteps.empty())
        j["dt"] = dt;
    else
        j["frameSteps"] = frameSteps;
    return j.dump(1) + "\n";
}

RunRecording RunRecording::FromText(const std::string& text, const std::string& file) {
    Json j = engine::Content::ParseJson(text, file);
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
    if (r.frames < 0 || !r.options.is_object() || (r.frameSteps.empty() && !(r.dt > 0)) ||
        std::any_of(r.frameSteps.begin(), r.frameSteps.end(), [](float s) { return !(s >= 0); }))
        throw std::runtime_error(file + ": the replay's frames, options or frame steps are out of range");
    for (auto& [name, encoded] : Field<std::map<std::string, std::string>>(j, "startFiles", file)) {
        if (name.empty() || name.find('/') != std::string::npos || name == "." || name == "..")
            throw std::runtime_error(file + ": the replay's start file '" + name +
                                     "' is not a plain file name");
        try {
            r.startFiles[name] = engine::Base64::Decode(encoded);
        } catch (const engine::Base64Error& e) {
            throw std::runtime_error(file + ": the replay's start file '" + name + "': " + e.what());
        }
        if (r.startFiles.size() > kMostStartFiles || r.startFiles[name].size() > kLargestStartFile)
            throw std::runtime_error(
                file + ": the replay's start files are more than a data directory holds (at '" + name + "')");
    }
    return r;
}

std::string ContentFingerprint(const std::filesystem::path& dir) {
    std::vector<std::filesystem::path> files;
    for (auto& entry : std::filesystem::recursive_directory_iterator(dir))
        if (entry.is_regular_file()) files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    std::string all;
    for (auto& f : files) {
        std::string bytes = engine::Resources::ReadFile(f);
        all += std::filesystem::relative(f, dir).generic_string() + '\n' + std::to_string(bytes.size()) +
               '\n' + bytes;
    }
    return engine::Crypto::Sha256Hex(all);
}

std::map<std::string, std::string> DataDirectoryFiles(const std::filesystem::path& dir) {
    std::map<std::string, std::string> files;
    if (!std::filesystem::is_directory(dir)) return files;
    for (auto& entry : std::filesystem::directory_iterator(dir)) {
        if (!entry.is_regular_file() || IsRecordingOrPicture(entry.path())) continue;
        if (files.size() == kMostStartFiles || entry.file_size() > kLargestStartFile)
            throw std::runtime_error("the data directory " + dir.string() + " is too big to record (at " +
                                     entry.path().filename().string() + ": at most " +
                                     std::to_string(kMostStartFiles) + " files of 1 MiB)");
        files[entry.path().filename().string()] = engine::Resources::ReadFile(entry.path());
    }
    return files;
}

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
    r.options = {{"lang", o.lang},         {"size", {width, height}},
                 {"autoplay", o.autoplay}, {"autoplayNoCling", o.autoplayNoCling},
                 {"stages", o.stages},     {"agreement", o.agreement},
                 {"debug", o.debug}};
    for (const char* name : kEnvironment)
        if (const char* value = std::getenv(name)) r.environment[name] = value;
    r.startFiles = DataDirectoryFiles(dataDir);
    return r;
}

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
    if (o.width <= 0 || o.height <= 0 || o.width > 16384 || o.height > 16384)
        throw std::runtime_error("the replay's screen size is out of range");
    o.headless = true;
    o.seed = replay.seed;
    o.dt = replay.dt > 0 ? replay.dt : o.dt;
    o.frames = o.frames ? std::min(*o.frames, replay.frames) : replay.frames;
    o.stage.reset();  // the start files carry the stage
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
        if (!mkdtemp(pattern.data()))
            throw std::runtime_error("cannot make a folder for the replay in " + pattern);
        dir = pattern;
    } else if (std::filesystem::exists(dir) && !std::filesystem::is_empty(dir)) {
        throw std::runtime_error("the replay plays in an empty data directory, and " + dir.string() +
                                 " holds files (leave out --data-dir for a new one)");
    }
    std::filesystem::create_directories(dir);
    for (auto& [name, bytes] : replay.startFiles) engine::WriteFileAtomic(dir / name, bytes);
    return dir;
}

void RunWallClockFrom(long long startUtcSeconds) {
    auto start = std::chrono::system_clock::time_point(std::chrono::seconds(startUtcSeconds));
    engine::Host::SetClock([start] {
        double played =
            engine::World::HasCurrent() ? engine::World::Current().time().realtimeSinceStartup : 0.0;
        return start + std::chrono::duration_cast<std::chrono::system_clock::duration>(
                           std::chrono::duration<double>(played));
    });
}

void RunRecorder::NoteFrame(const engine::World& world, size_t firstExternal, float dt) {
    long long frame = world.time().frameCount + 1;
    const auto& queued = world.QueuedInput();
    for (size_t i = firstExternal; i < queued.size(); ++i) {
        Json entry = ScriptedInput::ToJson(frame, queued[i]);
        if (!entry.is_null()) recording_.events.push_back(std::move(entry));
    }
    if (fixedStep_ && frame > 1 && dt != recording_.dt) {
        fixedStep_ = false;
        recording_.frameSteps.assign(static_cast<size_t>(frame - 1), recording_.dt);
    }
    if (frame == 1) recording_.dt = dt;
    if (!fixedStep_) recording_.frameSteps.push_back(dt);
}

RunRecording RunRecorder::Recording(const engine::World& world) const {
    RunRecording r = recording_;
    r.frames = world.time().frameCount;
    if (!r.frameSteps.empty()) {
        r.frameSteps.resize(static_cast<size_t>(r.frames));
        r.dt = 0;
    }
    return r;
}

void RunRecorder::Save(const engine::World& world, const std::filesystem::path& file) const {
    engine::WriteFileAtomic(file, Recording(world).ToText());
}

}  // namespace app
