/*
 * Checks the data side of animation without running an animator: curve evaluation, clip times, the
 * reading of clips and controllers from JSON, and the registry's access to single channels of a
 * field. Curves are built directly or read from a clip and compared with values that can be worked
 * out by hand. The two tests on bad files feed tables of faulty JSON to FromJson and require a
 * ContentError whose text leads to the faulty entry.
 */
#include <gtest/gtest.h>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimatorController.h"
#include "tests/engine/anim/Puppet.h"
#include "tests/support/TestWorld.h"

namespace engine::test {
namespace {

TEST(AnimationCurve, InterpolationModesAndEnds) {
    AnimationCurve linear({{0, 0}, {1, 10}});
    // A key holds time, value, two tangents and the interpolation used from it to the next key.
    // The last key's mode therefore does not matter within the curve, and the second key can leave
    // it out.
    AnimationCurve constant({{0, 0, 0, 0, KeyInterpolation::Constant}, {1, 10}});
    // Flat tangents: an ease in and out, which passes the middle at the middle value.
    AnimationCurve eased({{0, 0, 0, 0, KeyInterpolation::Hermite}, {1, 10, 0, 0}});
    // Tangents equal to the slope make the cubic a straight line.
    AnimationCurve straight({{0, 0, 10, 10, KeyInterpolation::Hermite}, {2, 20, 10, 10}});
    struct Case {
        const AnimationCurve* curve;
        float t;
        float expected;
    };
    // Times outside the keys hold the nearest end value, as at -1 and 2. For eased at 0.25 the
    // weight is 3 * 0.0625 - 2 * 0.015625 = 0.15625, times 10 gives 1.5625. The straight curve has
    // keys 2 s apart, so it comes out right only if tangents are scaled by that distance: at 0.5 s
    // the parts are 3.125 + 2.8125 - 0.9375 = 5.
    const Case cases[] = {
        {&linear, -1, 0},         {&linear, 0.25f, 2.5f}, {&linear, 2, 10},
        {&constant, 0.99f, 0},    {&constant, 1, 10},     {&eased, 0.5f, 5},
        {&eased, 0.25f, 1.5625f}, {&straight, 0.5f, 5},   {&straight, 1.5f, 15},
    };
    for (const Case& c : cases) EXPECT_NEAR(c.curve->Evaluate(c.t), c.expected, 1e-4) << "t " << c.t;
    // A curve without keys gives 0 and must not reach for a first key.
    EXPECT_EQ(AnimationCurve().Evaluate(3), 0);
    AnimationCurve unsorted({{1, 10}, {0, 0}});
    EXPECT_NEAR(unsorted.Evaluate(0.5f), 5, 1e-5) << "keys are put in time order";
}

TEST(AnimationClip, SampleTimeWrapsLoopsAndClampsOnce) {
    AnimationClip once;
    once.length = 2;
    AnimationClip loop = once;
    loop.loop = true;
    EXPECT_FLOAT_EQ(once.SampleTime(3.5), 2);
    EXPECT_FLOAT_EQ(loop.SampleTime(3.5), 1.5);
    // A negative time wraps to the end of the loop: -0.5 + 2 = 1.5. A plain remainder would keep
    // the sign and give -0.5.
    EXPECT_FLOAT_EQ(loop.SampleTime(-0.5), 1.5);
}

TEST(AnimationClip, LengthDefaultsToTheLastKeyOrEvent) {
    TestWorld w;
    // No length is written, so it is the later of the last key at 0.4 and the event at 0.6. Taking
    // keys alone would cut the event off.
    auto clip = AnimationClip::FromJson(
        Json::parse(R"({"curves": [{"type": "Puppet", "field": "alpha", "keys": [[0, 0], [0.4, 1]]}],
        "events": [{"time": 0.6, "function": "OnOut"}]})"),
        "x.anim.json", "x");
    EXPECT_FLOAT_EQ(clip->length, 0.6f);
    EXPECT_EQ(clip->name, "x");
}

TEST(AnimationClip, SmoothKeysTakeTheSlopeOfTheirNeighbours) {
    TestWorld w;
    auto clip = AnimationClip::FromJson(Json::parse(R"({"curves": [{"type": "Puppet", "field": "alpha",
        "interpolation": "smooth", "keys": [[0, 0], [1, 1], [2, 2], {"time": 3, "value": 2, "in": 4}]}]})"),
                                        "s.anim.json", "s");
    const AnimationCurve& c = clip->curves[0].curve;
    // The slope runs from the key before to the key after: (2 - 0) / (2 - 0) = 1.
    EXPECT_FLOAT_EQ(c.keys()[1].outTangent, 1);
    EXPECT_FLOAT_EQ(c.keys()[0].outTangent, 0) << "the first key has no neighbour before it";
    // Halfway between the first two keys the values contribute 0.5 and the arriving slope of 1
    // contributes -0.125, which makes 0.375. A straight line would give 0.5.
    EXPECT_NEAR(c.Evaluate(0.5f), 0.375f, 1e-5);
    EXPECT_FLOAT_EQ(c.keys()[3].inTangent, 4) << "written tangents are kept";
}

TEST(AnimationClip, BadFilesNameWhereTheProblemIs) {
    struct Case {
        const char* json;
        const char* mustMention;
    };
    // Each fragment has to name the place as well as the problem: the list, the index within it
    // and the offending name. The first row also checks that the file name leads the message. The
    // misspelt key in the last row is deliberate, since unknown keys must be refused rather than
    // ignored.
    const Case cases[] = {
        {R"({"curves": [{"type": "Nobody", "field": "alpha", "keys": [[0, 1]]}]})",
         "bad.anim.json: curves[0]: unknown component type 'Nobody'"},
        {R"({"curves": [{"type": "Puppet", "field": "beta", "keys": [[0, 1]]}]})",
         "curves[0]: Puppet has no field 'beta'"},
        {R"({"curves": [{"type": "Puppet", "field": "tint", "keys": [[0, 1]]}]})",
         "Puppet.tint is not a number"},
        {R"({"curves": [{"type": "Puppet", "field": "alpha.x", "keys": [[0, 1]]}]})",
         "Puppet.alpha has no channels"},
        {R"({"curves": [{"type": "Puppet", "field": "tint.q", "keys": [[0, 1]]}]})", "unknown channel 'q'"},
        {R"({"curves": [{"type": "Transform", "field": "localPosition", "keys": [[0, 1]]}]})",
         "needs a channel x, y or z"},
        {R"({"curves": [{"type": "GameObject", "field": "visible", "keys": [[0, 1]]}]})",
         "drive only \"active\""},
        {R"({"curves": [{"type": "Puppet", "field": "alpha", "keys": [[0]]}]})",
         "curves[0].keys[0]: a key is [time, value]"},
        {R"({"curves": [{"type": "Puppet", "field": "alpha", "keys": [{"time": 0}]}]})",
         "curves[0].keys[0]: missing \"value\""},
        {R"({"events": [{"time": 1, "function": "Vanish"}]})",
         "events[0]: no component type has a method 'Vanish'"},
        {R"({"assets": [{"type": "Puppet", "field": "face", "keys": [{"time": 0}]}]})",
         "assets[0].keys[0]: \"asset\" must be"},
        {R"({"lenght": 1})", "clip: unknown key 'lenght'"},
    };
    for (const Case& c : cases) {
        TestWorld w;
        try {
            AnimationClip::FromJson(Json::parse(c.json), "bad.anim.json", "bad");
            // Reached only if the faulty file was accepted. It records a failure without ending
            // the test, so the remaining rows are still checked.
            ADD_FAILURE() << "accepted: " << c.json;
        } catch (const ContentError& e) {
            EXPECT_NE(std::string(e.what()).find(c.mustMention), std::string::npos) << e.what();
        }
    }
}

TEST(AnimatorController, BadFilesNameWhereTheProblemIs) {
    struct Case {
        const char* json;
        const char* mustMention;
    };
    // Most rows are complete controllers apart from one mistake, so that no earlier check can
    // answer in place of the one meant. Names are resolved while loading: clips, target states,
    // parameters and behaviours must exist before an animator uses them. A mode must also fit its
    // parameter type; Equals, for instance, is refused for a Float.
    const Case cases[] = {
        {R"({"layers": []})", "a controller needs at least one layer"},
        {R"({"layers": [{"states": [{"name": "A", "clip": "anim/Missing"}]}]})",
         "layers[0].states[0]: no animation clip 'anim/Missing'"},
        {R"({"layers": [{"states": [{"name": "A", "transitions": [{"to": "B"}]}]}]})",
         "states[0].transitions[0]: no state 'B'"},
        {R"({"layers": [{"states": [{"name": "A", "transitions": [{"to": "A", "conditions": [{"parameter": "P", "mode": "If"}]}]}]}]})",
         "conditions[0]: unknown parameter 'P'"},
        {R"({"parameters": [{"name": "N", "type": "Int"}], "layers": [{"states": [{"name": "A",
            "transitions": [{"to": "A", "conditions": [{"parameter": "N", "mode": "If"}]}]}]}]})",
         "mode If does not apply to parameter 'N'"},
        {R"({"parameters": [{"name": "F", "type": "Float"}], "layers": [{"states": [{"name": "A",
            "transitions": [{"to": "A", "conditions": [{"parameter": "F", "mode": "Equals", "threshold": 1}]}]}]}]})",
         "Equals and NotEqual apply to Int parameters"},
        {R"({"parameters": [{"name": "N", "type": "Int"}], "layers": [{"states": [{"name": "A",
            "transitions": [{"to": "A", "conditions": [{"parameter": "N", "mode": "Greater"}]}]}]}]})",
         "missing \"threshold\""},
        {R"({"parameters": [{"name": "T", "type": "Text"}], "layers": [{"states": [{"name": "A"}]}]})",
         "parameters[0]: parameter type is"},
        {R"({"layers": [{"states": [{"name": "A", "behaviours": ["Ghost"]}]}]})",
         "behaviours[0]: unknown state behaviour 'Ghost'"},
        {R"({"layers": [{"defaultState": "Z", "states": [{"name": "A"}]}]})",
         "layers[0]: no default state 'Z'"},
        {R"({"layers": [{"states": [{"name": "A"}, {"name": "A"}]}]})", "state 'A' is declared twice"},
        {R"({"layers": [{"states": [{"name": "A", "speedParameter": "S"}]}]})",
         "speedParameter 'S' is not a Float parameter"},
    };
    for (const Case& c : cases) {
        TestWorld w;
        try {
            AnimatorController::FromJson(Json::parse(c.json), "bad.controller.json");
            ADD_FAILURE() << "accepted: " << c.json;
        } catch (const ContentError& e) {
            EXPECT_NE(std::string(e.what()).find(c.mustMention), std::string::npos) << e.what();
            // The fragments above do not contain the file name, so it is checked separately for
            // each row.
            EXPECT_NE(std::string(e.what()).find("bad.controller.json"), std::string::npos) << e.what();
        }
    }
}

TEST(Registry, ChannelSettersReachColourVectorAndPropertyFields) {
    Puppet p;
    const TypeInfo* t = TypeRegistry::Get().Of<Puppet>();
    // Channels are numbered from 0, so 3 is the alpha of a colour and 1 the y of a vector. The
    // other channels must keep their values, which the comparisons of whole fields below confirm.
    t->FindField("tint")->setChannel(&p, 3, 0.25f);
    t->FindField("size")->setChannel(&p, 1, 7);
    t->FindField("size")->setChannel(&p, 2, 9);  // a Vector2 has no third channel: ignored
    EXPECT_EQ(p.tint, (Color{1, 1, 1, 0.25f}));
    EXPECT_EQ(p.size, Vector2(0, 7));
    EXPECT_FLOAT_EQ(t->FindField("tint")->getChannel(&p, 3), 0.25f);
    // An empty setter is how a caller can tell that a field has no channels.
    EXPECT_FALSE(t->FindField("alpha")->setChannel) << "plain numbers use setFloat";

    TestWorld w;
    GameObject* go = GameObject::Create("T");
    const TypeInfo* tr = TypeRegistry::Get().Of<Transform>();
    // Owner supplies the object pointer that the field's setter expects for this component. The
    // object has no parent, so a position of 4 in y shows up unchanged as its local position.
    tr->FindField("position")->setChannel(tr->Owner(*go->transform()), 1, 4);
    EXPECT_EQ(go->transform()->localPosition(), Vector3(0, 4, 0)) << "a property goes through its setter";
}

}  // namespace
}  // namespace engine::test
