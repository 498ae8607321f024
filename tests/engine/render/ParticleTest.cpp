// Particle emission by rate and bursts, lifetimes, sub-emitters and seeded repeatability.
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "tests/engine/render/RenderTestSupport.h"

namespace engine::test {
namespace {

// Builds a one-shot system that emits nothing by itself: the rate is 0 and only Emit, bursts or a
// rate set later add particles. The 100 second lifetime outlasts the few seconds a test simulates,
// so particleCount equals the number emitted. A test changes fields first, then calls Play.
ParticleSystem* MakeSystem(const char* name) {
    auto* ps = GameObject::Create(name)->AddComponent<ParticleSystem>();
    ps->Stop(true);
    ps->startLifetime = 100.0f;
    ps->rateOverTime = 0.0f;
    ps->duration = 1;
    ps->looping = false;
    return ps;
}

TEST(ParticleEmission, RateAndBurstsGiveExactCounts) {
    TestWorld w;
    // A burst reads as time, count, cycles, interval. With a duration of 1, {0.1f, 3, 1, 0.1f}
    // when looping fires at 0.1, 1.1 and 2.1 within 2.5 seconds, giving 9; {0.5f, 7, 2, 0.2f}
    // fires at 0.5 and 0.7, giving 14.
    struct Case {
        const char* what;
        float rate;
        std::vector<ParticleBurst> bursts;
        bool looping;
        float seconds;
        int expected;
    } cases[] = {
        {"rate 10 for one second", 10, {}, false, 1.0f, 10},
        {"rate stops at the end of a one-shot", 10, {}, false, 3.0f, 10},
        {"rate keeps going when looping", 10, {}, true, 2.5f, 25},
        {"burst at the start", 0, {{0, 7, 1, 0.1f}}, false, 0.05f, 7},
        {"burst not reached yet", 0, {{0.5f, 7, 1, 0.1f}}, false, 0.45f, 0},
        {"burst of two cycles", 0, {{0.5f, 7, 2, 0.2f}}, false, 1.0f, 14},
        {"burst repeats every loop", 0, {{0.1f, 3, 1, 0.1f}}, true, 2.5f, 9},
        {"rate and burst together", 4, {{0.2f, 5, 1, 0.1f}}, false, 1.0f, 9},
    };
    for (const Case& c : cases) {
        ParticleSystem* ps = MakeSystem(c.what);
        ps->rateOverTime = c.rate;
        ps->bursts = c.bursts;
        ps->looping = c.looping;
        ps->Play();
        // The step count is rounded because a float quotient just under a whole number would lose
        // a step if cut off. 0.45 seconds gives 9 steps, ending short of the burst at 0.5.
        for (int i = 0; i < static_cast<int>(std::lround(c.seconds / 0.05f)); ++i) ps->Simulate(0.05f);
        EXPECT_EQ(ps->particleCount(), c.expected) << c.what;
    }
}

TEST(ParticleEmission, MaxParticlesCapsAndLifetimeRetires) {
    TestWorld w;
    ParticleSystem* ps = MakeSystem("capped");
    ps->maxParticles = 5;
    ps->Play();
    ps->Emit(20);
    EXPECT_EQ(ps->particleCount(), 5);
    ParticleSystem* brief = MakeSystem("brief");
    brief->startLifetime = 0.3f;
    brief->Play();
    brief->Emit(4);
    // Five steps reach 0.25 seconds, short of the 0.3 lifetime; two more reach 0.35. Neither check
    // falls at 0.3 itself, where float rounding would decide.
    for (int i = 0; i < 5; ++i) brief->Simulate(0.05f);
    EXPECT_EQ(brief->particleCount(), 4);
    for (int i = 0; i < 2; ++i) brief->Simulate(0.05f);
    EXPECT_EQ(brief->particleCount(), 0);
    brief->Stop();
    EXPECT_FALSE(brief->isPlaying());
    EXPECT_FALSE(brief->isEmitting());
}

TEST(ParticleEmission, SubEmittersFireOnBirthAndDeath) {
    TestWorld w;
    ParticleSystem* parent = MakeSystem("parent");
    // Neither child is played or simulated here, so its particles can come only from the parent's
    // events, one for each parent particle.
    ParticleSystem* onBirth = MakeSystem("birth");
    ParticleSystem* onDeath = MakeSystem("death");
    parent->AddSubEmitter(onBirth, ParticleSubEmitterType::Birth);
    parent->AddSubEmitter(onDeath, ParticleSubEmitterType::Death);
    parent->startLifetime = 0.2f;
    parent->Play();
    parent->Emit(3);
    EXPECT_EQ(onBirth->particleCount(), 3);
    EXPECT_EQ(onDeath->particleCount(), 0);
    parent->transform()->SetPosition({5, 0, 0});
    for (int i = 0; i < 5; ++i) parent->Simulate(0.05f);
    EXPECT_EQ(parent->particleCount(), 0);
    EXPECT_EQ(onDeath->particleCount(), 3);
}

TEST(ParticleEmission, TheSameSeedGivesTheSameParticles) {
    TestWorld w;
    auto run = [&](unsigned seed) {
        // Random is shared state, so it is seeded before anything is drawn; each run then starts
        // alike, whatever the run before it used up.
        Random::InitState(seed);
        ParticleSystem* ps = MakeSystem("seeded");
        ps->startLifetime = MinMaxCurve::Between(1, 3);
        ps->startSpeed = MinMaxCurve::Between(2, 4);
        ps->shapeAngle = 360;
        ps->Play();
        ps->Emit(8);
        // One step lets the drawn speed and direction show in the positions.
        ps->Simulate(0.1f);
        std::vector<float> out;
        for (auto& p : ps->particles()) out.insert(out.end(), {p.lifetime, p.position.x, p.position.y});
        return out;
    };
    auto a = run(42), b = run(42), c = run(43);
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
    // Each particle put three floats in the list, so a stride of 3 visits just the lifetimes.
    for (size_t i = 0; i < a.size(); i += 3) {
        EXPECT_GE(a[i], 1.0f);
        EXPECT_LE(a[i], 3.0f);
    }
}

TEST(ParticleDrawing, LiveParticlesAppearOnScreen) {
    RenderWorld w(100, 100);
    auto* cam = GameObject::Create("Camera")->AddComponent<Camera>();
    cam->transform()->SetPosition({0, 0, -10});
    cam->orthographicSize = 1;
    cam->backgroundColor = Color::Black();
    ParticleSystem* ps = MakeSystem("drawn");
    ps->startSpeed = 0.0f;
    // Two units over 100 pixels make this about 25 pixels across, centred on (50, 50) and well
    // clear of (5, 5).
    ps->startSize = 0.5f;
    ps->startColor = ps->startColorMax = Color{0, 1, 0, 1};
    ps->Play();
    ps->Emit(1);
    w.render().DrawFrame();
    EXPECT_TRUE(Near(w.device->ReadPixel(50, 50), Color{0, 1, 0, 1}));
    EXPECT_TRUE(Near(w.device->ReadPixel(5, 5), Color::Black()));
    ps->Clear();
    w.render().DrawFrame();
    EXPECT_TRUE(Near(w.device->ReadPixel(50, 50), Color::Black()));
}

}  // namespace
}  // namespace engine::test
