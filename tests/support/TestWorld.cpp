/*
 * Sets up and tears down the process-wide state a test runs in: data directory, player
 * preferences, native bridge, content roots, layer names and log sink. It also offers helpers that
 * queue input and advance frames. Input is queued and not acted on at once, so a test must step
 * frames to see its effect. The log settings are saved on construction and put back on
 * destruction.
 */
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>

#include "engine/core/Content.h"
#include "engine/core/Layers.h"
#include "engine/core/Resources.h"
#include "engine/host/DesktopPublisherSdk.h"
#include "engine/host/Host.h"
#include "engine/host/PlayerPrefs.h"
#include "engine/render/DesktopDevice.h"

namespace engine::test {

// The process id keeps test programs running side by side apart, and the counter keeps worlds
// within one program apart. Process ids are reused, so a folder left by an earlier run is removed
// first.
static std::filesystem::path FreshDataDir() {
    static std::atomic<int> counter{0};
    auto dir = std::filesystem::temp_directory_path() /
               ("radish-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

TestWorld::TestWorld(float dt) : frameDelta(dt), dataDir(FreshDataDir()) {
    Host::SetDataDirectory(dataDir);
    // Must come after the directory is set, so that the preferences are read again for the new
    // folder.
    PlayerPrefs::Reload();
    // The desktop stand-ins answer the native bridge.
    DesktopPublisherSdk::RegisterWithBridge();
    DesktopDevice::RegisterWithBridge();
    Resources::SetRoots({RADISH_TEST_FIXTURES_DIR, RADISH_GENERATED_CONTENT_DIR, RADISH_CONTENT_DIR});
    // The project's layer names, as the game's start-up reads them, so that scenes naming them load.
    if (auto settings = Resources::Load<TextAsset>("ProjectSettings"))
        Layers::Configure(Content::ParseJson(settings->text, "ProjectSettings.json"));
    previousLevel_ = Log::Level();
    Log::SetLevel(LogLevel::Debug);
    // The sink holds `this`, so the object must stay at its address for as long as the sink is
    // installed.
    previousSink_ = Log::SetSink(
        [this](LogLevel level, std::string_view line) { log.emplace_back(level, std::string(line)); });
}

TestWorld::~TestWorld() {
    // Members are destroyed in reverse order, `log` before `world`. The sink has to go first, or a
    // line logged while the world is torn down would be added to a vector that no longer exists.
    Log::SetSink(std::move(previousSink_));
    Log::SetLevel(previousLevel_);
    PlayerPrefs::Reload();
    std::error_code ec;
    // The error_code form is used because an exception leaving a destructor would end the program.
    std::filesystem::remove_all(dataDir, ec);
}

void TestWorld::LoadScene(const std::string& name, LoadSceneMode mode) {
    auto op = world.LoadSceneAsync(name, mode);
    // ASSERT_TRUE returns from this function alone, so the calling test goes on after a failed
    // load. It also requires the function to return void.
    ASSERT_TRUE(StepUntil([&] { return op->isDone(); }, 10)) << "scene " << name << " did not load";
}

void TestWorld::Step(int frames) {
    for (int i = 0; i < frames; ++i) world.RunFrame(frameDelta);
}

void TestWorld::StepSeconds(float seconds) {
    // Rounds up to whole frames. The small subtraction absorbs float error: a quotient of
    // 60.000004 would otherwise become 61 frames instead of 60.
    Step(static_cast<int>(std::ceil(seconds / frameDelta - 1e-4f)));
}

bool TestWorld::StepUntil(const std::function<bool()>& done, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        if (done()) return true;
        Step();
    }
    // The condition is tested before each frame, so one more test is needed for the effect of the
    // last.
    return done();
}

void TestWorld::Press(Vector2 p) { world.QueueInput({InputEvent::Kind::Press, p}); }
void TestWorld::Release(Vector2 p) { world.QueueInput({InputEvent::Kind::Release, p}); }

void TestWorld::Tap(Vector2 p) {
    Press(p);
    Step();
    Release(p);
    Step();
}

// Press and release are queued together without a frame between them, unlike Tap. The caller has
// to step afterwards.
void TestWorld::Key(KeyCode key) {
    InputEvent e{InputEvent::Kind::Key};
    e.key = key;
    e.value = true;
    world.QueueInput(e);
    InputEvent up = e;
    up.value = false;
    world.QueueInput(up);
}

bool TestWorld::Logged(LogLevel level, const std::string& text) const {
    for (auto& [l, t] : log)
        if (l == level && t == text) return true;
    return false;
}

bool TestWorld::LoggedContaining(const std::string& part) const {
    for (auto& [l, t] : log)
        if (t.find(part) != std::string::npos) return true;
    return false;
}

}  // namespace engine::test
