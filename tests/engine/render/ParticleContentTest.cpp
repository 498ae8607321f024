// Particle curve values in content: a bare number is a constant; anything else is refused by name.
#include "engine/core/Content.h"
#include "engine/core/GameObject.h"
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
