// Tweens over stepped frames at 60 frames per second: the clock's steps and its one callback,
// each kind ending exactly on its target, Stop, easing, relative turns, a stopped clock and
// objects that go away mid-tween.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "tests/support/TestWorld.h"
#include "util/ImageColorTo.h"
#include "util/LocalScaleTo.h"
#include "util/MoveTo.h"
#include "util/RotateTo.h"
#include "util/RotateToZ.h"

namespace {

using engine::Color;
using engine::GameObject;
using engine::Quaternion;
using engine::Vector3;
using engine::test::TestWorld;

// Half a second at 60 frames per second is 30 frames, so 40 frames run past the end by about ten.
// Those spare frames would expose a step repeated after 1 or a second callback.
TEST(Tween, HalfASecondStepsAboutThirtyTimesAndEndsOnOneWithOneCallback) {
    TestWorld w;
    auto* tween = GameObject::Create("tween")->AddComponent<SomethingTo>();
    std::vector<float> steps;
    int callbacks = 0;
    tween->Begin([&](float p) { steps.push_back(p); }, 0.5f, [&] { ++callbacks; }, EasingType::Linear);
    EXPECT_TRUE(steps.empty()) << "nothing is applied before the first frame";
    w.Step(40);
    // One frame either side of 30 is allowed for rounding in the summed frame times. These are
    // ASSERTs because front() and back() below must not run on an empty vector.
    ASSERT_GE(steps.size(), 29u);
    ASSERT_LE(steps.size(), 31u);
    EXPECT_GT(steps.front(), 0) << "no step with 0";
    EXPECT_EQ(steps.back(), 1) << "the last step is exactly 1";
    for (size_t i = 1; i < steps.size(); ++i) EXPECT_GT(steps[i], steps[i - 1]);
    EXPECT_EQ(callbacks, 1);
    EXPECT_FALSE(tween->IsRunning());
}

TEST(Tween, SmoothEasingFeedsTheEasedProgress) {
    TestWorld w;
    auto* tween = GameObject::Create("tween")->AddComponent<SomethingTo>();
    float last = -1;
    // The empty callback also shows that a tween can run to its end with nothing to call.
    tween->Begin([&](float p) { last = p; }, 1.0f, {}, EasingType::Smooth);
    // 15 of 60 frames is p = 0.25, so 3 * 0.0625 - 2 * 0.015625 = 0.15625. Only this check tells
    // Smooth from Linear, since both give 0.5 at the half.
    w.Step(15);
    EXPECT_NEAR(last, 0.15625f, 1e-3f) << "3p^2 - 2p^3 at a quarter";
    w.Step(15);
    EXPECT_NEAR(last, 0.5f, 1e-3f);
    // 61 frames in total, one more than a second needs, so rounding can't leave the tween a frame
    // short.
    w.Step(31);
    EXPECT_EQ(last, 1);
}

// Every kind ends exactly on its target value, once, with its callback.
TEST(Tween, EachKindEndsExactlyOnItsTarget) {
    // One row per kind: start adds the component and begins a half-second tween with the given
    // callback, and expectDone compares the end value.
    struct Case {
        const char* kind;
        std::function<void(GameObject*, Action)> start;
        std::function<void(GameObject*)> expectDone;
    } cases[] = {
        {"MoveTo",
         [](GameObject* o, Action done) {
             // Only the target is given, so the move begins at (1, 2, 0), where the loop below
             // puts the object.
             o->AddComponent<MoveTo>()->ChangePosition({0.3f, -7.1f, 0}, 0.5f, std::move(done),
                                                       EasingType::Smooth);
         },
         [](GameObject* o) {
             // 0.3 and -7.1 have no exact float form, so start + (target - start) could miss them
             // by a last bit; the end value has to be the target itself.
             EXPECT_EQ(o->transform()->position(), (Vector3{0.3f, -7.1f, 0}));
             EXPECT_EQ(o->GetComponent<MoveTo>()->InitializePosition(), (Vector3{1, 2, 0}));
         }},
        {"LocalScaleTo",
         [](GameObject* o, Action done) {
             o->AddComponent<LocalScaleTo>()->ChangeLocalScale({0.3f, 0.3f, 1}, {1.1f, 0.7f, 1}, 0.5f,
                                                               std::move(done));
         },
         [](GameObject* o) {
             EXPECT_EQ(o->transform()->localScale(), (Vector3{1.1f, 0.7f, 1}));
         }},
        {"RotateTo",
         [](GameObject* o, Action done) {
             o->AddComponent<RotateTo>()->ChangeRotation(Quaternion::Euler(0, 0, 70), 0.5f, std::move(done));
         },
         [](GameObject* o) { EXPECT_EQ(o->transform()->rotation(), Quaternion::Euler(0, 0, 70)); }},
        {"ImageColorTo",
         [](GameObject* o, Action done) {
             // The image is added and coloured before ChangeColor, which is given only the target
             // colour.
             o->AddComponent<engine::Image>()->color = Color::White();
             o->AddComponent<ImageColorTo>()->ChangeColor({0.1f, 0.7f, 0.3f, 0.9f}, 0.5f, std::move(done));
         },
         [](GameObject* o) {
             EXPECT_EQ(o->GetComponent<engine::Image>()->color, (Color{0.1f, 0.7f, 0.3f, 0.9f}));
         }},
    };
    // A fresh world for each kind keeps objects and clock from carrying over to the next.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        TestWorld w;
        GameObject* o = GameObject::Create(c.kind);
        o->transform()->SetPosition({1, 2, 0});
        int callbacks = 0;
        c.start(o, [&] { ++callbacks; });
        w.Step(31);
        c.expectDone(o);
        EXPECT_EQ(callbacks, 1);
        // The tween ended within the 31 frames; ten more would reveal a callback that fires again.
        w.Step(10);
        EXPECT_EQ(callbacks, 1);
    }
}

TEST(Tween, StopLeavesTheObjectWhereItIsWithoutTheCallback) {
    TestWorld w;
    GameObject* o = GameObject::Create("mover");
    auto* move = o->AddComponent<MoveTo>();
    bool called = false;
    move->ChangePosition({0, 0, 0}, {10, 0, 0}, 1.0f, [&] { called = true; });
    // 30 of 60 frames is halfway, so x is near 10 * 0.5 = 5.
    w.Step(30);
    move->Stop();
    Vector3 stoppedAt = o->transform()->position();
    EXPECT_NEAR(stoppedAt.x, 5, 0.1f);
    // Twice the 30 frames the move still had left, so a Stop that only paused it or kept its
    // callback would show.
    w.Step(60);
    EXPECT_EQ(o->transform()->position(), stoppedAt);
    EXPECT_FALSE(called);
}

TEST(Tween, ANewStartReplacesTheRunningOne) {
    TestWorld w;
    GameObject* o = GameObject::Create("mover");
    auto* move = o->AddComponent<MoveTo>();
    int first = 0, second = 0;
    move->ChangePosition({0, 0, 0}, {10, 0, 0}, 1.0f, [&] { ++first; });
    w.Step(30);
    // No start is given here, so the new move must take the object's present place, about (5, 0,
    // 0).
    move->ChangePosition({0, 5, 0}, 0.25f, [&] { ++second; });
    EXPECT_NEAR(move->fromPosition.x, 5, 0.1f) << "from where it stood";
    // Long enough for the new move's 15 frames and also for the 30 the first had left, so first ==
    // 0 means it was really replaced.
    w.Step(60);
    EXPECT_EQ(o->transform()->position(), (Vector3{0, 5, 0}));
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
}

TEST(Tween, RotateToZTurnsFromWhereItStandsEachTime) {
    TestWorld w;
    GameObject* o = GameObject::Create("dial");
    auto* turn = o->AddComponent<RotateToZ>();
    // The second turn is started from inside the first one's callback, so ending a tween must not
    // wipe out a start made there. Each turn adds 90 to the present angle, 0 to 90 to 180, in
    // about 30 of the 40 frames.
    turn->ChangeRotation(90, 0.25f, [turn] { turn->ChangeRotation(90, 0.25f); });
    w.Step(40);
    EXPECT_NEAR(o->transform()->eulerAngles().z, 180, 1e-3f);
}

TEST(Tween, NothingAdvancesWhileTimeStands) {
    TestWorld w;
    GameObject* o = GameObject::Create("grower");
    auto* scale = o->AddComponent<LocalScaleTo>();
    scale->ChangeLocalScale({0, 0, 1}, {1, 1, 1}, 0.5f);
    // Six frames are 0.1 s, a fifth of the way, so the scale is caught between its two ends.
    w.Step(6);
    Vector3 before = o->transform()->localScale();
    engine::Time::SetTimeScale(0);
    // These 60 frames would finish the tween twice over if it counted frames instead of scaled
    // time.
    w.Step(60);
    EXPECT_EQ(o->transform()->localScale(), before);
    EXPECT_TRUE(scale->IsRunning());
    // The time scale is set through a static call and not on w, so it goes back to 1 here for the
    // rest of the tween to run.
    engine::Time::SetTimeScale(1);
    w.Step(60);
    EXPECT_EQ(o->transform()->localScale(), (Vector3{1, 1, 1}));
}

TEST(Tween, AnObjectOrImageThatGoesAwayEndsItsTweenQuietly) {
    TestWorld w;
    GameObject* o = GameObject::Create("gone");
    bool called = false;
    o->AddComponent<MoveTo>()->ChangePosition({9, 9, 0}, 0.5f, [&] { called = true; });
    w.Step(5);
    engine::Destroy(o);
    w.Step(60);
    EXPECT_FALSE(called);

    GameObject* button = GameObject::Create("button");
    auto* image = button->AddComponent<engine::Image>();
    auto* fade = button->AddComponent<ImageColorTo>();
    fade->ChangeColor(Color::Clear(), 0.5f);
    w.Step(5);
    // Only the image goes; the button and its fade stay, so the fade itself has to notice that its
    // target is missing.
    engine::Destroy(image);
    // Just 8 of the fade's 30 frames have passed by now, so it can't have stopped by reaching its
    // end.
    w.Step(3);
    EXPECT_FALSE(fade->IsRunning());
}

}  // namespace
