// Particle curve values in content: a bare number is a constant; anything else is refused by name.
#include "engine/core/Content.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "tests/engine/render/RenderTestSupport.h"

namespace engine::test {
namespace {

TEST(ParticleContent, CurveValuesAreNumbersOrRecords) {
    TestWorld w;
    w.LoadScene("RenderParticleValues");
    auto* ps = w.world.FindObjectOfType<ParticleSystem>(true);
    ASSERT_NE(ps, nullptr);
    EXPECT_EQ(ps->startLifetime.mode, MinMaxCurve::Mode::Constant);
    EXPECT_FLOAT_EQ(ps->startLifetime.constant, 2);
    EXPECT_FLOAT_EQ(ps->startSize.constant, 0.25f);
    EXPECT_EQ(ps->startSpeed.mode, MinMaxCurve::Mode::TwoConstants);
    EXPECT_FLOAT_EQ(ps->startSpeed.constantMax, 3);
    EXPECT_FLOAT_EQ(ps->rateOverTime.constant, 4);
    // A clone writes and copies them the same way.
    auto* copy = Content::Clone(*ps->gameObject())->GetComponent<ParticleSystem>();
    EXPECT_FLOAT_EQ(copy->startLifetime.constant, 2);
    EXPECT_EQ(copy->startSpeed.mode, MinMaxCurve::Mode::TwoConstants);
}

TEST(ParticleContent, AWrongCurveValueNamesTheField) {
    TestWorld w;
    Prefab bad{
        Content::ParseJson(
            R"({"name": "Smoke", "components": [{"type": "ParticleSystem", "startLifetime": "long"}]})",
            "Smoke.prefab.json"),
        "Smoke.prefab.json"};
    try {
        Content::Instantiate(bad);
        FAIL() << "a text curve value was accepted";
    } catch (const ContentError& e) {
        std::string what = e.what();
        EXPECT_NE(what.find("Smoke.prefab.json"), std::string::npos) << what;
        EXPECT_NE(what.find("startLifetime"), std::string::npos) << what;
    }
}

}  // namespace
}  // namespace engine::test

namespace engine::test {
namespace {

// A particle rising at 2 units per second leaves a ribbon trailWidth wide behind it, joined
// along its whole length and no wider than its width.
TEST(ParticleTrails, RibbonFollowsThePathBehindTheParticle) {
    RenderWorld w(100, 100);  // 2 x 2 units, 50 pixels per unit
    auto* cam = GameObject::Create("Camera")->AddComponent<Camera>();
    cam->transform()->SetPosition({0, 0, -10});
    cam->orthographicSize = 1;
    cam->backgroundColor = Color::Black();
    auto* ps = GameObject::Create("Rocket")->AddComponent<ParticleSystem>();
    ps->transform()->SetPosition({0, -0.8f, 0});
    ps->Stop(true);
    ps->rateOverTime = 0.0f;
    ps->startLifetime = 10.0f;
    ps->startSpeed = 2.0f;
    ps->startSize = 0.04f;
    ps->shapeAngle = 0;
    ps->trailsEnabled = true;
    ps->trailLifetime = 0.4f;
    ps->trailWidth = 0.2f;
    ps->Play();
    ps->Emit(1);
    w.StepSeconds(0.6f);
    ASSERT_EQ(ps->particleCount(), 1);
    Vector3 head = ps->particles()[0].position;
    w.render().DrawFrame();
    auto at = [&](float dx, float dy) {
        return w.device->ReadPixel(static_cast<int>(50 + (head.x + dx) * 50),
                                   static_cast<int>(50 + (head.y + dy) * 50));
    };
    for (float back : {0.1f, 0.3f, 0.6f})
        EXPECT_TRUE(Near(at(0.06f, -back), Color::White()))
            << "the ribbon " << back << " behind, off the centre line";
    EXPECT_TRUE(Near(at(0.16f, -0.3f), Color::Black())) << "beyond half the width";
    EXPECT_TRUE(Near(at(0, -1.0f), Color::Black())) << "older than the trail's lifetime";
}

}  // namespace
}  // namespace engine::test
