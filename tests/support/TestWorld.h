#pragma once
// A headless world for tests: its own data directory, content roots that put the test
// fixtures first, a captured log, scripted touch and frame stepping.
//
//   TestWorld w;
//   w.LoadScene("Demo");
//   w.Tap({375, 600});
//   w.Step(60);
//   EXPECT_TRUE(w.world.Find("Player"));
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine::test {

class TestWorld {
public:
    explicit TestWorld(float frameDelta = 1.0f / 60.0f);
    ~TestWorld();

    World world;
    float frameDelta;
    std::filesystem::path dataDir;  // a fresh folder, removed afterwards
    std::vector<std::pair<LogLevel, std::string>> log;

    // Requests a scene load and steps frames until it has completed (fails the test otherwise).
    void LoadScene(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);
    void Step(int frames = 1);
    void StepSeconds(float seconds);
    // Steps until `done` holds or `maxFrames` pass; returns whether it held.
    bool StepUntil(const std::function<bool()>& done, int maxFrames = 600);

    void Press(Vector2 screen);
    void Release(Vector2 screen);
    void Tap(Vector2 screen);  // press in one frame, release in the next
    void Key(KeyCode key);

    bool Logged(LogLevel level, const std::string& text) const;
    bool LoggedContaining(const std::string& part) const;

private:
    Log::Sink previousSink_;
    LogLevel previousLevel_;
};

}  // namespace engine::test
