/*
 * Checks small helpers around animation curves, animators, sprites, textures and materials. Many
 * of the checks run from tables of named cases, so a failure message tells which input broke. The
 * behaviour classes at the top exist for the animator lookup, where a controller built from inline
 * JSON refers to them by name. Tests that need game objects or loaded assets create a TestWorld
 * first and keep it for their whole duration, while the curve and texture tests do without one.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <cfloat>
#include <cstdint>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/render/RenderTexture.h"
#include "tests/support/TestWorld.h"
#include "util/AnimationCurveExtensions.h"
#include "util/AnimatorExtensions.h"
#include "util/ShaderExtensions.h"
#include "util/Texture2DExtensions.h"
#include "util/TextureExtensions.h"

// The label is what lets the lookup test tell two instances of the same type apart; an entry
// without one gives an empty label.
class UtilProbeBehaviour : public engine::StateMachineBehaviour {
public:
    std::string label;
    void Configure(const nlohmann::json& entry) override { label = entry.value("label", ""); }
};
class UtilOtherBehaviour : public engine::StateMachineBehaviour {};
// Registered like the others but put in no state, so looking it up has to give null.
class UtilUnusedBehaviour : public engine::StateMachineBehaviour {};
RADISH_STATE_BEHAVIOUR(UtilProbeBehaviour);
RADISH_STATE_BEHAVIOUR(UtilOtherBehaviour);
RADISH_STATE_BEHAVIOUR(UtilUnusedBehaviour);

namespace {

using engine::AnimationCurve;
using engine::Color;
using engine::KeyInterpolation;
using engine::Texture;
using engine::test::TestWorld;
using ACE = AnimationCurveExtensions;
using TXE = TextureExtensions;

TEST(SmoothCurves, EaseInOutBetweenZeroAndOneClampedOutside) {
    struct Case {
        float p;
        float up;  // 3p² − 2p³, clamped
    };
    // For example 0.25 gives 3 * 0.0625 - 2 * 0.015625 = 0.15625. Inputs outside 0 to 1 hold the
    // nearest end value.
    const Case cases[] = {{-0.5f, 0},        {0, 0},         {0.1f, 0.028f}, {0.25f, 0.15625f}, {0.5f, 0.5f},
                          {0.75f, 0.84375f}, {0.9f, 0.972f}, {1, 1},         {1.5f, 1},         {100, 1}};
    for (const Case& c : cases) {
        EXPECT_NEAR(ACE::Smooth01().Evaluate(c.p), c.up, 1e-6f) << c.p;
        // The falling curve is the rising one subtracted from 1, so a single table serves both.
        EXPECT_NEAR(ACE::Smooth10().Evaluate(c.p), 1 - c.up, 1e-6f) << c.p;
    }
    // Flat at both ends: the first and last hundredth move by about 3e-4, not 1e-2.
    EXPECT_LT(ACE::Smooth01().Evaluate(0.01f), 1e-3f);
    EXPECT_GT(ACE::Smooth01().Evaluate(0.99f), 1 - 1e-3f);
    // Comparing addresses shows that callers get a reference to one shared curve, not a fresh one
    // per call.
    EXPECT_EQ(&ACE::Smooth01(), &ACE::Smooth01()) << "made once and shared";
}

TEST(CurveExtremes, KeyValuesFromTheirStartingValues) {
    struct Case {
        const char* name;
        std::vector<float> values;
        float max, min;
    };
    // The maximum search begins at 0 and the minimum search at FLT_MAX. That is why an empty curve
    // gives exactly those two values, and why keys of -3, -1 and -2 give a maximum of 0.
    const Case cases[] = {
        {"empty", {}, 0, FLT_MAX},
        {"all negative: the max starts at 0", {-3, -1, -2}, 0, -3},
        {"mixed, extremes in the middle", {0.5f, 4, -2, 1}, 4, -2},
        {"all above zero", {2, 3}, 3, 2},
    };
    for (const Case& c : cases) {
        std::vector<engine::Keyframe> keys;
        for (size_t i = 0; i < c.values.size(); ++i) keys.push_back({static_cast<float>(i), c.values[i]});
        AnimationCurve curve(keys);
        EXPECT_EQ(ACE::GetMax(curve), c.max) << c.name;
        EXPECT_EQ(ACE::GetMin(curve), c.min) << c.name;
    }
    // A steep Hermite segment rises above its keys; only the keys count.
    AnimationCurve overshoot(
        {{0, 0, 0, 8, KeyInterpolation::Hermite}, {1, 1, -8, 0, KeyInterpolation::Hermite}});
    // Confirms the premise first: with slopes of 8 and -8 the curve reaches about 2.46 at 0.7,
    // well over its highest key of 1.
    ASSERT_GT(overshoot.Evaluate(0.7f), 1.0f);
    EXPECT_EQ(ACE::GetMax(overshoot), 1.0f);
}

TEST(FindBehaviour, FirstOfItsTypeAcrossStates) {
    TestWorld w;
    auto* animator = engine::GameObject::Create("Puppet")->AddComponent<engine::Animator>();
    EXPECT_EQ(AnimatorExtensions::FindBehaviour<UtilProbeBehaviour>(animator), nullptr)
        << "no controller yet";
    // Two states carry the probe type with different labels, so the result shows that the earlier
    // state in the list wins.
    animator->controller =
        engine::AnimatorController::FromJson(nlohmann::json::parse(R"({"layers": [{"states": [
        {"name": "Idle", "behaviours": ["UtilOtherBehaviour"]},
        {"name": "Run", "behaviours": [{"type": "UtilProbeBehaviour", "label": "first"}]},
        {"name": "Jump", "behaviours": [{"type": "UtilProbeBehaviour", "label": "second"}]}]}]})"),
                                             "inline");
    auto* probe = AnimatorExtensions::FindBehaviour<UtilProbeBehaviour>(animator);
    ASSERT_NE(probe, nullptr) << "found in a state other than the one playing";
    EXPECT_EQ(probe->label, "first");
    EXPECT_NE(AnimatorExtensions::FindBehaviour<UtilOtherBehaviour>(animator), nullptr);
    EXPECT_EQ(AnimatorExtensions::FindBehaviour<UtilUnusedBehaviour>(animator), nullptr);
    // A null animator is accepted and gives null, as does one without a controller.
    EXPECT_EQ(AnimatorExtensions::FindBehaviour<UtilProbeBehaviour>(nullptr), nullptr);
}

TEST(ToSprite, WholeTextureWithItsPivotAtTheLowerLeft) {
    auto texture = Texture::Solid(300, 150, Color::White());
    auto sprite = Texture2DExtensions::ToSprite(texture);
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->texture(), texture);
    EXPECT_EQ(sprite->rect(), (engine::Rect{0, 0, 300, 150}));
    // The art extends right and up from the object's origin.
    engine::Bounds b = sprite->bounds();
    // The bounds come out at 100 pixels per unit: 300 by 150 pixels become 3 by 1.5 units,
    // starting at the origin.
    EXPECT_NEAR(b.min().x, 0, 1e-6f);
    EXPECT_NEAR(b.min().y, 0, 1e-6f);
    EXPECT_NEAR(b.max().x, 3, 1e-6f);
    EXPECT_NEAR(b.max().y, 1.5f, 1e-6f);
    EXPECT_EQ(Texture2DExtensions::ToSprite(nullptr), nullptr);
}

// The texture is dereferenced, so it must not be null.
std::vector<uint8_t> PngOf(const std::shared_ptr<Texture>& t) { return TXE::EncodeToPNG(*t); }

TEST(IsBogus, NoTextureOrThePlaceholderOnly) {
    auto nearlyPlaceholder = TXE::Placeholder();
    // Flips the lowest bit of the first pixel byte. This needs Placeholder() to return a separate
    // texture on each call; with a shared one, the untouched placeholder in the table would change
    // too.
    static_cast<uint8_t*>(nearlyPlaceholder->surface()->pixels)[0] ^= 1;
    struct Case {
        const char* name;
        std::shared_ptr<Texture> texture;
        bool bogus;
    };
    // Bytes that cannot be decoded, or no bytes at all, count as bogus without LoadImage throwing.
    // Matching the placeholder's size is not enough, as its pixels must match as well. The render
    // target has to be answered with false even though EncodeToPNG throws for one.
    const Case cases[] = {
        {"no texture", nullptr, true},
        {"the placeholder", TXE::Placeholder(), true},
        {"bytes that are no image", TXE::LoadImage({'n', 'o', 't', ' ', 'a', ' ', 'p', 'n', 'g'}), true},
        {"no bytes", TXE::LoadImage({}), true},
        {"a real image read back", TXE::LoadImage(PngOf(Texture::Solid(8, 8, Color{0, 1, 0, 1}))), false},
        {"placeholder size, other colours", Texture::Solid(8, 8, Color{1, 0, 1, 1}), false},
        {"the placeholder with one channel off by one", nearlyPlaceholder, false},
        {"a larger image", Texture::Solid(64, 32, Color::White()), false},
        {"a render target", engine::RenderTexture::Create(8, 8), false},
    };
    for (const Case& c : cases) EXPECT_EQ(TXE::isBogus(c.texture), c.bogus) << c.name;
}

TEST(IsBogus, ImageBytesRoundTripThroughPng) {
    // These channels correspond to 51, 102 and 153 of 255, so storing them in 8 bits loses nothing
    // and the pixels can be compared exactly.
    auto original = Texture::Solid(5, 3, Color{0.2f, 0.4f, 0.6f, 1});
    auto back = TXE::LoadImage(PngOf(original));
    ASSERT_EQ(back->width(), 5);
    ASSERT_EQ(back->height(), 3);
    // The last column and row of the 5 by 3 image, which would show a wrong row length.
    EXPECT_EQ(back->GetPixel(4, 2), original->GetPixel(4, 2));
    EXPECT_TRUE(TXE::Equivalent(PngOf(back), PngOf(original))) << "the same pixels encode to the same bytes";
    EXPECT_THROW(TXE::EncodeToPNG(*engine::RenderTexture::Create(4, 4)), std::runtime_error);
}

TEST(Equivalent, SameLengthAndSameBytes) {
    struct Case {
        std::vector<uint8_t> a, b;
        bool same;
    };
    const Case cases[] = {
        {{}, {}, true},
        {{1, 2, 3}, {1, 2, 3}, true},
        {{1, 2, 3}, {1, 2, 4}, false},
        {{1, 2, 3}, {1, 2}, false},
        {{}, {0}, false},
        {{9, 2, 3}, {1, 2, 3}, false},
    };
    // Both argument orders are tried, so a shorter first buffer must not pass as a matching
    // prefix. The table has differences in the first byte, the last byte and the length.
    for (const Case& c : cases) {
        EXPECT_EQ(TXE::Equivalent(c.a, c.b), c.same) << c.a.size() << " / " << c.b.size();
        EXPECT_EQ(TXE::Equivalent(c.b, c.a), c.same);
    }
}

TEST(CreateHiddenMaterial, ACopyOwnedByTheCallerAlone) {
    TestWorld w;
    auto shader = engine::Resources::Load<engine::Material>("util/GlowBase");
    ASSERT_NE(shader, nullptr);
    auto hidden = ShaderExtensions::CreateHiddenMaterial("util/GlowBase");
    ASSERT_NE(hidden, nullptr);
    EXPECT_NE(hidden, shader);
    EXPECT_EQ(hidden->color, shader->color);
    EXPECT_EQ(hidden->GetColor("_Glow"), shader->GetColor("_Glow"));
    EXPECT_EQ(hidden->GetFloat("_Width"), 2);

    // Changes go to the copy only; the material loaded earlier is then read to see that nothing
    // leaked back.
    hidden->color = Color::Clear();
    hidden->SetFloat("_Width", 7);
    EXPECT_EQ(shader->GetFloat("_Width"), 2) << "the shared asset keeps its values";
    EXPECT_EQ(engine::Resources::Load<engine::Material>("util/GlowBase")->color, shader->color);

    // An unknown name still gives a usable material: white, without the properties of any shader,
    // and with the name in the log. Callers therefore need no null check for this case.
    auto plain = ShaderExtensions::CreateHiddenMaterial("util/NoSuchShader");
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->color, Color::White());
    EXPECT_FALSE(plain->HasFloat("_Width"));
    EXPECT_TRUE(w.LoggedContaining("util/NoSuchShader"));
    // The typed null pointer selects the overload that takes a material instead of a name; it too
    // yields a plain white one.
    EXPECT_EQ(ShaderExtensions::CreateHiddenMaterial(std::shared_ptr<const engine::Material>())->color,
              Color::White());
}

}  // namespace
