#pragma once
// The engine clock. `deltaTime` is scaled by `timeScale` and capped at maximumDeltaTime;
// inside a fixed step it reads as the fixed step. Headless runs feed a virtual clock,
// so every run is deterministic.
namespace engine {

struct TimeState {
    float deltaTime = 0;
    float unscaledDeltaTime = 0;
    float smoothDeltaTime = 0;
    float fixedDeltaTime = 0.02f;
    float maximumDeltaTime = 1.0f / 3.0f;
    float timeScale = 1;
    double time = 0;
    double unscaledTime = 0;
    double fixedTime = 0;
    double realtimeSinceStartup = 0;
    long long frameCount = 0;
    long long fixedStepCount = 0;
    double fixedAccumulator = 0;
    bool inFixedStep = false;
};

class Time {
public:
    static float deltaTime();
    static float unscaledDeltaTime();
    static float smoothDeltaTime();
    static float fixedDeltaTime();
    static float fixedUnscaledDeltaTime();
    static float timeScale();
    static void SetTimeScale(float scale);
    static float time();
    static float unscaledTime();
    static float realtimeSinceStartup();
    static long long frameCount();
};

}  // namespace engine
