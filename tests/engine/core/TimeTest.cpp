/*
 * Drives the world with chosen frame lengths and checks the clocks, the number of fixed steps and
 * the input state that game code would read. Time tests count FixedUpdate calls through a small
 * component, while input tests queue events first and then step, because events take effect in the
 * next frame. The time scale and the input filter are the two settings changed along the way.
 */
#include <gtest/gtest.h>

#include "tests/engine/core/Recorder.h"
#include "tests/support/TestWorld.h"

namespace engine::test {
namespace {

class FixedCounter : public Component {
public:
    int fixed = 0;
    void FixedUpdate() override { ++fixed; }
};
RADISH_COMPONENT(FixedCounter, Component) {}

TEST(Time, FixedStepsFollowUnevenFrames) {
    // Frame lengths and the fixed steps (0.02 s) that must run in each frame.
    struct Case {
        float frame;
        int steps;
    };
    // The remainder carries over: 0.01 + 0.01 gives one step, 0.05 gives two and leaves 0.01,
    // 0.005 raises that to 0.015, 0.015 more makes 0.03 for one step, and 0.1 on the remaining
    // 0.01 gives five.
    const Case cases[] = {{0.01f, 0}, {0.01f, 1}, {0.05f, 2}, {0.005f, 0}, {0.015f, 1}, {0.1f, 5}, {0.0f, 0}};
    TestWorld w;
    auto* counter = GameObject::Create("c")->AddComponent<FixedCounter>();
    w.Step(1);  // starts the component; 1/60 s adds no step yet
    counter->fixed = 0;
    // Without this the 1/60 s left from the first frame would turn the first 0.01 s case into a
    // step.
    w.world.time().fixedAccumulator = 0;
    for (const Case& c : cases) {
        int before = counter->fixed;
        w.world.RunFrame(c.frame);
        EXPECT_EQ(counter->fixed - before, c.steps) << "frame of " << c.frame << " s";
    }
}

TEST(Time, LongFramesAreCappedAndScaled) {
    TestWorld w;
    w.world.RunFrame(2.0f);
    // Game time is cut to a third of a second, while the unscaled time keeps the full 2 s.
    EXPECT_FLOAT_EQ(Time::deltaTime(), 1.0f / 3.0f);
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 2.0f);
    Time::SetTimeScale(0.5f);
    w.world.RunFrame(0.1f);
    EXPECT_FLOAT_EQ(Time::deltaTime(), 0.05f);
}

TEST(Time, TimeScaleZeroStopsGameTimeButNotRealTime) {
    TestWorld w;
    auto* counter = GameObject::Create("c")->AddComponent<FixedCounter>();
    w.Step(10);
    Time::SetTimeScale(0);
    int fixedBefore = counter->fixed;
    float gameBefore = Time::time();
    float realBefore = Time::realtimeSinceStartup();
    w.Step(60);
    EXPECT_EQ(counter->fixed, fixedBefore);
    EXPECT_FLOAT_EQ(Time::time(), gameBefore);
    EXPECT_FLOAT_EQ(Time::deltaTime(), 0);
    EXPECT_FLOAT_EQ(Time::smoothDeltaTime(), 0) << "the smoothed time stops with the scale";
    // Sixty steps of 1/60 s make one real second; with the ten before, the frame count reaches 70.
    EXPECT_NEAR(Time::realtimeSinceStartup() - realBefore, 1.0f, 1e-3);
    EXPECT_EQ(Time::frameCount(), 70);
    Time::SetTimeScale(1);
    // Three frames add 0.05 s, enough for a fixed step whatever remainder was left.
    w.Step(3);
    EXPECT_GT(counter->fixed, fixedBefore);
}

TEST(Time, SmoothDeltaFollowsTheFrameTime) {
    TestWorld w;
    w.Step(30);
    EXPECT_NEAR(Time::smoothDeltaTime(), 1.0f / 60.0f, 1e-5);
    for (int i = 0; i < 30; ++i) w.world.RunFrame(1.0f / 30.0f);
    EXPECT_NEAR(Time::smoothDeltaTime(), 1.0f / 30.0f, 1e-4);
}

TEST(InputState, PressAndReleaseInOneFrame) {
    TestWorld w;
    w.Press({10, 20});
    w.Release({10, 20});
    w.Step(1);
    // Both edges show in the same frame although the button is no longer held, so a quick tap is
    // not lost.
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_EQ(Input::mousePosition(), Vector2(10, 20));
    w.Step(1);
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    EXPECT_FALSE(Input::GetMouseButtonUp(0));

    w.Press({1, 2});
    w.Step(1);
    w.Step(1);
    EXPECT_TRUE(Input::GetMouseButton(0)) << "held between press and release";
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    w.Key(KeyCode::Escape);
    w.Step(1);
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Space));
}

}  // namespace
}  // namespace engine::test

namespace engine::test {
namespace {

TEST(InputState, AFilterTakesEventsBeforeTheFrameSeesThem) {
    TestWorld w;
    int seen = 0;
    w.world.inputFilter = [&](const InputEvent& e) {
        ++seen;
        // Returning true swallows the event, so the press is hidden and the later release passes.
        return e.kind == InputEvent::Kind::Press;  // an overlay that covers the game
    };
    w.Press({5, 5});
    w.Step(1);
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    w.Release({5, 5});
    w.Step(1);
    EXPECT_TRUE(Input::GetMouseButtonUp(0)) << "what the filter lets through is applied";
    EXPECT_EQ(seen, 2);
}

}  // namespace
}  // namespace engine::test
