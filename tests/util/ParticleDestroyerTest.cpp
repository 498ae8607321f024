// How long a particle effect lives (start lifetimes of every kind, trails, duration,
// sub-emitters fired at birth and at death) and the destroyer that waits that long.
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"
#include "tests/support/TestWorld.h"
#include "util/ParticleDestroyer.h"

namespace {

using engine::GameObject;
using engine::MinMaxCurve;
using engine::ParticleCurve;
using engine::ParticleSubEmitterType;
using engine::ParticleSystem;
using engine::test::TestWorld;

// Builds one system with the two values that set its basic lifetime. Given a parent, the object
// goes below it in the hierarchy; that alone does not make it a sub-emitter, which takes a
// separate AddSubEmitter call.
ParticleSystem* MakeSystem(const char* name, MinMaxCurve lifetime, float duration,
                           engine::Transform* parent = nullptr) {
    GameObject* go = GameObject::Create(name);
    if (parent) go->transform()->SetParent(parent);
    auto* ps = go->AddComponent<ParticleSystem>();
    ps->startLifetime = lifetime;
    ps->duration = duration;
    return ps;
}

MinMaxCurve Curve(ParticleCurve curve) {
    MinMaxCurve c;
    c.mode = MinMaxCurve::Mode::Curve;
    c.curve = std::move(curve);
    return c;
}

// Either curve may hold the larger maximum. The case below puts 2.5 in the first and 1.5 in the
// second, so reading curveMax alone would give 3.5 in place of 4.5.
MinMaxCurve TwoCurves(ParticleCurve lo, ParticleCurve hi) {
    MinMaxCurve c;
    c.mode = MinMaxCurve::Mode::TwoCurves;
    c.curveMin = std::move(lo);
    c.curveMax = std::move(hi);
    return c;
}

TEST(ParticleDestroyer, LifeTimeAddsTheLongestStartLifetimeOfEachKindToTheDuration) {
    TestWorld w;
    struct Case {
        const char* what;
        MinMaxCurve lifetime;
        float expected;  // with duration 2
    } cases[] = {
        {"constant", MinMaxCurve(1.0f), 3.0f},
        {"two constants, the larger one", MinMaxCurve::Between(1.5f, 0.5f), 3.5f},
        {"curve, its largest key", Curve({{{0, 0.5f}, {0.5f, 1.25f}, {1, 0.75f}}}), 3.25f},
        {"curve of negative keys counts from 0", Curve({{{0, -1}, {1, -0.5f}}}), 2.0f},
        {"two curves, the larger maximum", TwoCurves({{{0, 0.5f}, {1, 2.5f}}}, {{{0, 1}, {1, 1.5f}}}), 4.5f},
    };
    // Each expectation is the duration 2 plus the longest start lifetime: keys up to 1.25 give
    // 3.25. A curve that stays below zero adds nothing instead of shortening the result. An
    // enabled trail adds its own 0.25 on top.
    for (const Case& c : cases) {
        ParticleSystem* ps = MakeSystem(c.what, c.lifetime, 2);
        EXPECT_FLOAT_EQ(ParticleDestroyer::GetLifeTime(*ps), c.expected) << c.what;
        ps->trailsEnabled = true;
        ps->trailLifetime = 0.25f;
        EXPECT_FLOAT_EQ(ParticleDestroyer::GetLifeTime(*ps), c.expected + 0.25f)
            << c.what << ", with a trail";
        ps->trailsEnabled = false;
    }
}

TEST(ParticleDestroyer, DeathSubEmittersAddTheirLifeTimeAndBirthSubEmittersRaiseItToTheirs) {
    TestWorld w;
    struct Case {
        ParticleSubEmitterType type;
        float expected;
    } cases[] = {
        {ParticleSubEmitterType::Death, 4.5f},  // 1 + 2 + (0.5 + 1): it starts when a particle dies
        {ParticleSubEmitterType::Birth, 3.0f},  // max(1 + 2, 0.5 + 1)
    };
    for (const Case& c : cases) {
        ParticleSystem* ps = MakeSystem("Main", 1.0f, 2);
        ps->AddSubEmitter(MakeSystem("Sub", 0.5f, 1, ps->transform()), c.type);
        EXPECT_FLOAT_EQ(ParticleDestroyer::GetLifeTime(*ps), c.expected);
    }

    // A birth sub-emitter that outlives its parent sets the lifetime.
    ParticleSystem* ps = MakeSystem("Short", 0.5f, 0.5f);
    // The parent alone lasts 0.5 + 0.5 = 1 s and the sub-emitter 2 + 3 = 5 s. Both start together,
    // so the larger value counts, not the sum of 6.
    ps->AddSubEmitter(MakeSystem("Long", 2.0f, 3, ps->transform()), ParticleSubEmitterType::Birth);
    EXPECT_FLOAT_EQ(ParticleDestroyer::GetLifeTime(*ps), 5.0f);
}

TEST(ParticleDestroyer, ASubEmitterLeadingBackToItsParentIsAContentError) {
    TestWorld w;
    ParticleSystem* a = MakeSystem("Sparks", 1.0f, 1);
    ParticleSystem* b = MakeSystem("Embers", 1.0f, 1, a->transform());
    // Measuring a leads to b and from there back to a, so following the links has no natural end.
    // The measurement must throw, and the message must name a system in the loop.
    a->AddSubEmitter(b, ParticleSubEmitterType::Death);
    b->AddSubEmitter(a, ParticleSubEmitterType::Birth);
    try {
        ParticleDestroyer::GetLifeTime(*a);
        FAIL() << "a loop of sub-emitters was measured";
    } catch (const std::invalid_argument& e) {
        EXPECT_NE(std::string(e.what()).find("Sparks"), std::string::npos) << e.what();
    }
}

TEST(ParticleDestroyer, DestroysItsObjectAfterTheLongestSystemBelowItThenCallsBack) {
    TestWorld w(0.05f);
    ParticleSystem* root = MakeSystem("Burst", 0.5f, 0.5f);  // 1 s
    MakeSystem("Smoke", 1.0f, 1.0f, root->transform());      // 2 s: the longest
    // Flash sits two levels below the root, under Ring. None of these systems is registered as a
    // sub-emitter, so their times are compared, not added.
    MakeSystem("Flash", 0.25f, 0.25f, MakeSystem("Ring", 0.5f, 0.5f, root->transform())->transform());
    engine::Ref<GameObject> effect(root->gameObject());
    int calls = 0;
    // The lambda holds calls and effect by reference, so both must outlive the steps below.
    effect->AddComponent<ParticleDestroyer>()->SetCallback([&] {
        ++calls;
        EXPECT_TRUE(effect) << "the callback comes before the object goes";
    });

    // The wait is counted from Start, so this step is taken first. After 1.9 s more the 2 s of
    // Smoke are not over; another 0.15 s makes 2.05 s and passes them.
    w.Step(1);  // Start
    w.StepSeconds(1.9f);
    EXPECT_TRUE(effect);
    EXPECT_EQ(calls, 0);
    w.StepSeconds(0.15f);
    EXPECT_FALSE(effect);
    EXPECT_EQ(calls, 1);
}

TEST(ParticleDestroyer, AnObjectWithoutParticleSystemsGoesInTheNextFrame) {
    TestWorld w;
    engine::Ref<GameObject> effect(GameObject::Create("Empty"));
    // With no system to wait for, the wait is zero, yet the object survives its first step and
    // goes in the second. No callback is set, so finishing must also work without one.
    effect->AddComponent<ParticleDestroyer>();  // the shared empty callback
    w.Step(1);
    EXPECT_TRUE(effect);
    w.Step(1);
    EXPECT_FALSE(effect);
}

}  // namespace
