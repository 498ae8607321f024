// The effect objects' helpers: the disabler's and the event receiver's waits and their re-arming,
// the particle drawing order, the trail's age and length limits, and the touch effect.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Content.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Image.h"
#include "tests/engine/ui/UIFixture.h"
#include "tests/support/TestWorld.h"
#include "util/LimitTrailRenderer.h"
#include "util/ParticleDisabler.h"
#include "util/ParticleEventReceiver.h"
#include "util/ParticleSystemSortingOrder.h"
#include "util/TouchEffectManager.h"

namespace {

using engine::GameObject;
using engine::MinMaxCurve;
using engine::ParticleSystem;
using engine::Vector3;
using engine::test::TestWorld;

// An effect of two systems: a root one and a child with start lifetime (0.5, 1.5) and duration 1.
GameObject* MakeEffect() {
    GameObject* root = GameObject::Create("Effect");
    auto* main = root->AddComponent<ParticleSystem>();
    main->startLifetime = 0.25f;
    main->duration = 0.5f;
    GameObject* child = GameObject::Create("Sparks");
    child->transform()->SetParent(root->transform());
    auto* sparks = child->AddComponent<ParticleSystem>();
    sparks->startLifetime = MinMaxCurve::Between(0.5f, 1.5f);
    sparks->duration = 1;
    return root;
}

TEST(ParticleEffects, DisablerWaitsForTheEmissionAndReceiverForTheLongestLifetime) {
    TestWorld w;
    GameObject* effect = MakeEffect();
    // Both components go onto an object that is already active and already has its child, so they
    // read the two systems at once. The root would need only 0.25 + 0.5 = 0.75 s, so the child's
    // 1.5 + 1 = 2.5 s decides.
    auto* disabler = effect->AddComponent<ParticleDisabler>();
    auto* receiver = effect->AddComponent<ParticleEventReceiver>();
    EXPECT_FLOAT_EQ(disabler->interval, 2.5f) << "1.5 + 1 of the child";
    EXPECT_FLOAT_EQ(receiver->Interval(), 1.5f) << "the child's upper start lifetime only";
    int ends = 0;
    receiver->OnEnd().AddListener([&] { ++ends; });

    // The steps add up to 1.4, 1.6, 2.4 and 2.6 s since the components were added. They stay 0.1 s
    // clear of the limits 1.5 and 2.5, so frame rounding does not decide a check.
    w.StepSeconds(1.4f);
    EXPECT_EQ(ends, 0);
    w.StepSeconds(0.2f);
    EXPECT_EQ(ends, 1);
    w.StepSeconds(0.8f);
    EXPECT_TRUE(effect->activeSelf());
    w.StepSeconds(0.2f);
    EXPECT_FALSE(effect->activeSelf()) << "deactivated after 2.5 s";

    // Each activation re-arms both; a deactivation in between stops the receiver's wait.
    effect->SetActive(true);
    w.StepSeconds(1.0f);
    effect->SetActive(false);
    effect->SetActive(true);
    w.StepSeconds(1.0f);
    EXPECT_EQ(ends, 1) << "the first wait was stopped, the second has 0.5 s to go";
    w.StepSeconds(0.6f);
    EXPECT_EQ(ends, 2);
    // This is 2.6 s after the first reactivation but only 1.6 s after the second. The disabler's
    // earlier wait must have been dropped too, or the object would be off by now.
    EXPECT_TRUE(effect->activeSelf());
    w.StepSeconds(1.0f);
    EXPECT_FALSE(effect->activeSelf());
}

TEST(ParticleEffects, SortingOrderIsSetOnCreation) {
    TestWorld w;
    GameObject* go = GameObject::Create("Sparks");
    auto* system = go->AddComponent<ParticleSystem>();
    // The object is off while the component is added, so the order is assigned before the
    // component wakes. On an active object it would wake inside AddComponent, before the 7 is
    // there.
    go->SetActive(false);
    go->AddComponent<ParticleSystemSortingOrder>()->sortingOrder = 7;
    go->SetActive(true);
    EXPECT_EQ(system->sortingOrder, 7);
}

struct TrailFixture {
    // The world is declared first because members are initialised in declaration order, and the
    // objects below are created in it.
    TestWorld w;
    GameObject* climber = GameObject::Create("Climber");
    engine::LineRenderer* line = GameObject::Create("Line")->AddComponent<engine::LineRenderer>();
    LimitTrailRenderer* trail = nullptr;

    TrailFixture(float time, float length) {
        // The limits and the line are filled in while the climber is off, so the trail finds them
        // complete when it is activated.
        climber->SetActive(false);
        trail = climber->AddComponent<LimitTrailRenderer>();
        trail->time = time;
        trail->length = length;
        trail->lineRendererArray.emplace_back(line);
        climber->SetActive(true);
    }
    // Moves the climber by `step` every frame for `frames` frames.
    void Move(Vector3 step, int frames) {
        for (int i = 0; i < frames; ++i) {
            // The climber moves before the frame runs, so that frame already sees the new
            // position.
            climber->transform()->Translate(step);
            w.Step();
        }
    }
};

TEST(LimitTrailRenderer, KeepsSamplesUpToItsAgeAndAlwaysTwo) {
    TrailFixture f(1.0f, 100);
    // 120 frames are about 2 s, twice the age limit, while the 1.2 units climbed stay far below
    // the length of 100. Only the age can drop samples here.
    f.Move({0, 0.01f, 0}, 120);
    // One second of samples, and the one just older that the trail reaches back to.
    EXPECT_GE(f.trail->worldList().size(), 60u);
    EXPECT_LE(f.trail->worldList().size(), 62u);
    // Each entry holds an age and a position, with the oldest at the front. Just the front one may
    // be past the limit.
    EXPECT_GT(f.trail->worldList().front().first, 1.0f);
    EXPECT_LE(f.trail->worldList()[1].first, 1.0f);

    // Standing still for long: every sample ages past the limit, two stay.
    f.trail->time = 0.01f;
    // Even one frame of 1/60 s is longer than the new limit of 0.01 s. The two samples that stay
    // give the line its two points.
    f.w.Step(30);
    EXPECT_EQ(f.trail->worldList().size(), 2u);
    EXPECT_EQ(f.line->positionCount(), 2);
}

TEST(LimitTrailRenderer, DrawsAtMostItsLengthNewestFirst) {
    TrailFixture f(10.0f, 1.0f);
    f.Move({0, 0.3f, 0}, 20);  // 6 units climbed, every sample young
    ASSERT_GE(f.line->positionCount(), 2);
    Vector3 head = f.climber->transform()->position();
    EXPECT_EQ(f.line->GetPosition(0), head) << "newest first";
    float drawn = 0;
    // Samples lie 0.3 apart, so three whole steps make 0.9 and the last segment has to be cut to
    // 0.1. The end point therefore lies between two samples.
    for (int i = 1; i < f.line->positionCount(); ++i)
        drawn += Vector3::Distance(f.line->GetPosition(i - 1), f.line->GetPosition(i));
    EXPECT_NEAR(drawn, 1.0f, 1e-4f) << "cut exactly at the length";
    EXPECT_NEAR(f.line->GetPosition(f.line->positionCount() - 1).y, head.y - 1, 1e-4f);

    // Following the scrolling frame: the samples move with it.
    Vector3 oldest = f.trail->worldList().front().second;
    f.trail->AddPosition({0, -2, 0});
    EXPECT_EQ(f.trail->worldList().front().second, (oldest + Vector3{0, -2, 0}));

    // A new activation starts a new trail.
    f.climber->SetActive(false);
    f.climber->SetActive(true);
    // No frame runs between the activation and this check, so the list has had no time to receive
    // a new sample.
    EXPECT_TRUE(f.trail->worldList().empty());
}

class TouchEffect : public engine::test::UITest {
protected:
    TouchEffect() {
        GameObject* cam = GameObject::Create("Main Camera");
        cam->SetTag("MainCamera");
        cam->transform()->SetPosition({0, 0, -10});
        // An orthographic size is half the visible height: 13.34 units for a screen 1334 px high,
        // which makes 100 px one unit. The expected positions below rest on this ratio.
        cam->AddComponent<engine::Camera>()->orthographicSize = 6.67f;
        manager = GameObject::Create("TouchEffectManager")->AddComponent<TouchEffectManager>();
        manager->effectTemplate = std::make_shared<engine::Prefab>();
        manager->effectTemplate->json = {{"name", "TouchEffect"}};
        engine::test::AddImage("shareButton", canvasRect, {200, 100}, {0, -400});
        Layout();
    }
    int Effects() const { return manager->transform()->childCount(); }
    TouchEffectManager* manager = nullptr;
};

TEST_F(TouchEffect, AppearsWhereTheFingerLandsButNotOnTheShareButton) {
    // The taps are given as offsets from the screen centre (375, 667), so (+100, +200) px becomes
    // (1, 2) in world units. The effect lies at z = 0, not at the camera's -10.
    w.Tap({375 + 100, 667 + 200});
    ASSERT_EQ(Effects(), 1);
    Vector3 at = manager->transform()->children()[0]->position();
    EXPECT_NEAR(at.x, 1.0f, 0.01f) << "100 px right of the centre, 100 px a unit";
    EXPECT_NEAR(at.y, 2.0f, 0.01f);
    EXPECT_EQ(at.z, 0);

    // The button's image is centred 400 below the middle of the canvas, so this tap hits it and
    // the count stays at 1.
    w.Tap({375, 667 - 400});
    EXPECT_EQ(Effects(), 1) << "the share button makes none";

    w.Press({375, 667});
    w.Step(5);
    EXPECT_EQ(Effects(), 2) << "one per touch, not per frame held";

    manager->AllDestroyEffects();
    // The count is read one frame later, so a destruction deferred to the end of the frame has
    // taken place as well.
    w.Step();
    EXPECT_EQ(Effects(), 0);
}

}  // namespace
