/*
 * Drives Animator through whole controllers and checks what comes out: the current state, the
 * values written to a Puppet and its child, and the events and state callbacks noted in
 * AnimJournal. Controllers come from resources or from JSON written in the test. Parameters and
 * triggers are set between steps and take effect in the next TestWorld step, so expected values
 * follow from counting steps, mostly of 0.05 s. A state entered by a transition starts at time 0
 * in the step that takes it, while the default state already advances in the first step.
 * AnimJournal outlives a single test and must be cleared before its lines are counted.
 */
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/core/Resources.h"
#include "tests/engine/anim/Puppet.h"
#include "tests/support/TestWorld.h"

namespace engine::test {
namespace {

// A puppet with a child "Tip" and an animator running `controller`.
struct Rig {
    // These are plain pointers that keep nothing alive; once the object is destroyed, no member
    // may be used.
    GameObject* go;
    Puppet* puppet;
    Transform* tip;
    Animator* animator;
};

// Clears the shared journal as well, so counts in a test begin at zero. The controller is assigned
// but no step has run, which lets a test set parameters, speed or another controller before the
// first one.
Rig MakeRig(const std::string& controller = "anim/Root") {
    AnimJournal().clear();
    Rig r;
    r.go = GameObject::Create("Root");
    r.puppet = r.go->AddComponent<Puppet>();
    GameObject* tip = GameObject::Create("Tip");
    tip->transform()->SetParent(r.go->transform());
    r.tip = tip->transform();
    r.animator = r.go->AddComponent<Animator>();
    r.animator->controller = Resources::Load<AnimatorController>(controller);
    return r;
}

// Turns the current state of layer 0 into a name by asking IsName for each known one, because the
// state info is compared by hash. A state outside the list gives "?", so a new state in the
// controller has to be added here too.
std::string StateOf(Animator* a) {
    AnimatorStateInfo s = a->GetCurrentAnimatorStateInfo(0);
    for (const char* n : {"Hidden", "Show", "Out", "Hide", "Alarm"})
        if (s.IsName(n)) return n;
    return "?";
}

TEST(Animator, ShowRunsToItsEndRaisesTheEventOnceAndMovesOnByExitTime) {
    TestWorld w(0.05f);
    Rig r = MakeRig();
    ASSERT_TRUE(r.animator->controller);
    w.Step(3);
    EXPECT_EQ(StateOf(r.animator), "Hidden");
    EXPECT_EQ(r.puppet->alpha, 0);

    r.animator->SetTrigger("Show");
    w.Step(1);  // the trigger is taken in this step; Show starts at its time 0
    EXPECT_EQ(StateOf(r.animator), "Show");
    EXPECT_FALSE(r.animator->GetBool("Show")) << "a trigger is consumed by the transition it fires";
    // Two steps bring Show to 0.1 s of its 0.25 s, which is 0.4 of the clip.
    w.Step(2);
    EXPECT_NEAR(r.puppet->alpha, 0.4f, 1e-4);
    EXPECT_NEAR(r.tip->localPosition().y, 0.8f, 1e-4) << "a curve on a child's transform";
    EXPECT_NEAR(r.puppet->alphaSeenInLateUpdate, 0.4f, 1e-4) << "animators write before LateUpdate";
    EXPECT_TRUE(AnimJournal().end() == std::find(AnimJournal().begin(), AnimJournal().end(), "out"));

    w.Step(3);  // 0.25 s into Show: the event at its end fires, then exit time moves to Out
    EXPECT_EQ(std::count(AnimJournal().begin(), AnimJournal().end(), "out"), 1);
    EXPECT_EQ(StateOf(r.animator), "Out");
    // Ten further steps would reveal a second "out" if leaving Show or staying in Out raised it
    // again.
    w.Step(10);
    EXPECT_EQ(std::count(AnimJournal().begin(), AnimJournal().end(), "out"), 1);

    r.animator->SetTrigger("Hide");
    // One step takes the trigger and five cover 0.25 s, enough for Hide to reach its end, raise
    // "in" and move on to Hidden.
    w.Step(6);
    EXPECT_EQ(std::count(AnimJournal().begin(), AnimJournal().end(), "in"), 1);
    EXPECT_EQ(StateOf(r.animator), "Hidden");
    EXPECT_NEAR(r.puppet->alpha, 0, 1e-4);
}

TEST(Animator, SpeedTimeScaleAndUnscaledMode) {
    struct Case {
        const char* what;
        float animatorSpeed;
        float speedParameter;
        float timeScale;
        AnimatorUpdateMode mode;
        float expectedAlpha;  // after Show is triggered and 0.1 s of frames
    };
    // Expected alpha is 0.1 s times the animator speed, the speed parameter and the time scale,
    // divided by Show's 0.25 s. For "both multiply" that is 0.1 * 0.5 * 0.5 = 0.025 s, and 0.025 /
    // 0.25 = 0.1. UnscaledTime leaves the time scale out of the product.
    const Case cases[] = {
        {"plain", 1, 1, 1, AnimatorUpdateMode::Normal, 0.4f},
        {"animator speed", 2, 1, 1, AnimatorUpdateMode::Normal, 0.8f},
        {"speed parameter", 1, 0.5f, 1, AnimatorUpdateMode::Normal, 0.2f},
        {"both multiply", 0.5f, 0.5f, 1, AnimatorUpdateMode::Normal, 0.1f},
        {"time scale 0 holds", 1, 1, 0, AnimatorUpdateMode::Normal, 0.0f},
        {"half time scale", 1, 1, 0.5f, AnimatorUpdateMode::Normal, 0.2f},
        {"unscaled ignores time scale 0", 1, 1, 0, AnimatorUpdateMode::UnscaledTime, 0.4f},
    };
    for (const Case& c : cases) {
        // Each row gets its own world and rig, so neither the time scale nor the animator settings
        // carry over to the next row.
        TestWorld w(0.05f);
        Rig r = MakeRig();
        r.animator->speed = c.animatorSpeed;
        r.animator->updateMode = c.mode;
        r.animator->SetFloat("Speed", c.speedParameter);
        w.world.time().timeScale = c.timeScale;
        r.animator->SetTrigger("Show");
        w.Step(1);
        // Transitions on parameters are taken even in a step of no time.
        EXPECT_EQ(StateOf(r.animator), "Show") << c.what;
        w.Step(2);
        EXPECT_NEAR(r.puppet->alpha, c.expectedAlpha, 1e-4) << c.what;
    }
}

TEST(Animator, AnyStateTransitionOnIntegerAndNoReentryWithoutToSelf) {
    TestWorld w(0.05f);
    Rig r = MakeRig();
    r.animator->SetTrigger("Show");
    w.Step(2);
    // 2 is a value the any-state condition must not accept; only the change to 3 below may leave
    // Show.
    r.animator->SetInteger("Mode", 2);
    w.Step(1);
    EXPECT_EQ(StateOf(r.animator), "Show");
    r.animator->SetInteger("Mode", 3);
    w.Step(1);
    EXPECT_EQ(StateOf(r.animator), "Alarm");
    // Alarm's value is already written in the step that enters it, at its time 0.
    EXPECT_EQ(r.puppet->step, 7);
    // Unlike a trigger, the integer is not consumed, so its condition stays true in all four
    // steps. They add up to 0.2 s of a clip 1 s long; a restart in each step would hold the time
    // near 0.
    w.Step(4);
    EXPECT_NEAR(r.animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.2f, 1e-4)
        << "the any-state transition must not restart Alarm while Mode stays 3";
}

// One transition A -> B guarded by a single condition on parameter N.
std::shared_ptr<AnimatorController> OneCondition(const char* type, const char* mode, double threshold) {
    // The empty type and mode are placeholders filled in below. Neither state has a clip, so the
    // condition alone decides whether A is left, and A is the start state because it is listed
    // first.
    Json j = Json::parse(R"({"parameters": [{"name": "N", "type": ""}],
        "layers": [{"states": [{"name": "A", "transitions": [{"to": "B", "conditions": [{"parameter": "N", "mode": ""}]}]},
                               {"name": "B"}]}]})");
    j["parameters"][0]["type"] = type;
    auto& cond = j["layers"][0]["states"][0]["transitions"][0]["conditions"][0];
    cond["mode"] = mode;
    // If and IfNot compare with no number, so the key is left out and the threshold argument has
    // no effect for them.
    if (std::string(mode) != "If" && std::string(mode) != "IfNot") cond["threshold"] = threshold;
    return AnimatorController::FromJson(j, "inline");
}

TEST(Animator, ConditionModes) {
    struct Case {
        const char* type;
        const char* mode;
        double threshold;
        double value;
        bool moves;
    };
    // The rows with value equal to threshold pin down that Greater and Less are strict: 2 is not
    // greater than 2, and 0.5 is not less than 0.5.
    const Case cases[] = {
        {"Int", "Equals", 2, 2, true},        {"Int", "Equals", 2, 3, false},
        {"Int", "NotEqual", 2, 3, true},      {"Int", "NotEqual", 2, 2, false},
        {"Int", "Greater", 2, 3, true},       {"Int", "Greater", 2, 2, false},
        {"Int", "Less", 2, 1, true},          {"Int", "Less", 2, 2, false},
        {"Float", "Greater", 0.5, 0.6, true}, {"Float", "Less", 0.5, 0.5, false},
        {"Bool", "If", 0, 1, true},           {"Bool", "If", 0, 0, false},
        {"Bool", "IfNot", 0, 0, true},        {"Bool", "IfNot", 0, 1, false},
        {"Trigger", "If", 0, 1, true},        {"Trigger", "If", 0, 0, false},
    };
    for (const Case& c : cases) {
        TestWorld w;
        GameObject* go = GameObject::Create("A");
        auto* a = go->AddComponent<Animator>();
        a->controller = OneCondition(c.type, c.mode, c.threshold);
        std::string t = c.type;
        // The value is held as a double for all rows and converted to the type the parameter was
        // declared with, since a setter of another type is refused. For a trigger, 0 means that it
        // is not set at all.
        if (t == "Int") a->SetInteger("N", static_cast<int>(c.value));
        if (t == "Float") a->SetFloat("N", static_cast<float>(c.value));
        if (t == "Bool") a->SetBool("N", c.value != 0);
        if (t == "Trigger" && c.value != 0) a->SetTrigger("N");
        w.Step(1);
        EXPECT_EQ(a->GetCurrentAnimatorStateInfo(0).IsName("B"), c.moves)
            << c.type << " " << c.mode << " " << c.threshold << " with " << c.value;
    }
}

// A looping state "Loop" (the 0.5 s Idle clip) leaving for "Next" at `exitTime` once Go is set.
std::shared_ptr<AnimatorController> ExitAt(double exitTime) {
    Json j = Json::parse(R"({"parameters": [{"name": "Go", "type": "Bool"}],
        "layers": [{"states": [{"name": "Loop", "clip": "anim/Idle",
                               "transitions": [{"to": "Next", "hasExitTime": true,
                                                "conditions": [{"parameter": "Go", "mode": "If"}]}]},
                               {"name": "Next"}]}]})");
    // Exit time is measured in passes of the clip, not in seconds: 0.5 means 0.25 s into the 0.5 s
    // clip, and 2 means 1 s after the state began.
    j["layers"][0]["states"][0]["transitions"][0]["exitTime"] = exitTime;
    return AnimatorController::FromJson(j, "inline");
}

TEST(Animator, ExitTimeBelowOneWaitsForTheNextPassAndAboveOneForThatManyPasses) {
    TestWorld w(0.05f);
    GameObject* go = GameObject::Create("A");
    go->AddComponent<Puppet>();
    auto* a = go->AddComponent<Animator>();
    a->controller = ExitAt(0.5);
    w.Step(7);  // 0.35 s: past the exit point of the first pass (0.25 s) while Go was false
    a->SetBool("Go", true);
    w.Step(5);  // 0.6 s: before the exit point of the second pass (0.75 s)
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Loop"));
    w.Step(3);  // 0.75 s
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Next"));

    // A newly assigned controller starts over in its default state, so the steps below count from
    // zero again.
    a->controller = ExitAt(2);
    a->SetBool("Go", true);
    w.Step(19);  // 0.95 s of the 1 s two passes take
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Loop"));
    w.Step(1);
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Next"));
}

TEST(Animator, ReactivationStartsOverUnlessStateIsKept) {
    for (bool keep : {false, true}) {
        TestWorld w(0.05f);
        Rig r = MakeRig();
        r.animator->keepAnimatorStateOnDisable = keep;
        r.animator->SetTrigger("Show");
        r.animator->SetInteger("Mode", 1);
        // One step enters Show and two advance it by 0.1 s, giving the normalized time of 0.4 that
        // is expected when the state is kept. Mode 1 sets off no transition; it is there to show
        // whether parameters survive.
        w.Step(3);
        r.go->SetActive(false);
        w.Step(2);
        EXPECT_EQ(StateOf(r.animator), "Show") << "nothing runs while inactive";
        r.go->SetActive(true);
        // Read before any further step: the choice between resuming and starting over is already
        // visible right after activation.
        EXPECT_EQ(StateOf(r.animator), keep ? "Show" : "Hidden") << "keep " << keep;
        EXPECT_EQ(r.animator->GetInteger("Mode"), keep ? 1 : 0) << "keep " << keep;
        EXPECT_NEAR(r.animator->GetCurrentAnimatorStateInfo(0).normalizedTime, keep ? 0.4f : 0.0f, 1e-4);
    }
}

TEST(Animator, SavedStateAndTimeResumeThroughPlay) {
    TestWorld w(0.05f);
    Rig r = MakeRig();
    r.animator->SetTrigger("Show");
    w.Step(3);
    AnimatorStateInfo saved = r.animator->GetCurrentAnimatorStateInfo(0);
    EXPECT_EQ(saved.fullPathHash, Animator::StringToHash("Base Layer.Show"));
    EXPECT_EQ(saved.shortNameHash, Animator::StringToHash("Show"));
    EXPECT_TRUE(saved.IsName("Base Layer.Show"));
    EXPECT_FLOAT_EQ(saved.length, 0.25f);
    r.go->SetActive(false);
    r.go->SetActive(true);
    // The full path hash, layer and normalized time are enough to resume. Play enters the state
    // without using up a step, so the next one already adds 0.05 / 0.25 = 0.2 to the saved 0.4.
    r.animator->Play(saved.fullPathHash, 0, saved.normalizedTime);
    w.Step(1);
    EXPECT_NEAR(r.animator->GetCurrentAnimatorStateInfo(0).normalizedTime, saved.normalizedTime + 0.2f, 1e-4);
    EXPECT_NEAR(r.puppet->alpha, 0.6f, 1e-4);

    r.animator->Play("Show");  // already playing: keeps its time
    EXPECT_NEAR(r.animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.6f, 1e-4);
    // An explicit time restarts even the state that is already playing, and the new time can be
    // read at once.
    r.animator->Play("Show", 0, 0);
    EXPECT_EQ(r.animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0);
}

TEST(Animator, CrossFadeShowsTheSourceUntilItsEnd) {
    TestWorld w(0.05f);
    Rig r = MakeRig("anim/Fade");
    w.Step(2);
    r.animator->SetTrigger("Hide");
    // The source keeps running in the step that starts the fade: Idle is now at 0.15 s of 0.5 s,
    // which gives the alpha of 0.3 below. Until the fade ends, the source stays the current state
    // and the target is reported as the next one.
    w.Step(1);
    EXPECT_TRUE(r.animator->IsInTransition(0));
    EXPECT_TRUE(r.animator->GetCurrentAnimatorStateInfo(0).IsName("Out"));
    EXPECT_TRUE(r.animator->GetNextAnimatorStateInfo(0).IsName("Hide"));
    EXPECT_NEAR(r.puppet->alpha, 0.3f, 1e-4) << "Idle's curve still shows";
    w.Step(3);
    EXPECT_TRUE(r.animator->IsInTransition(0));
    w.Step(1);  // 0.2 s since the fade began
    EXPECT_FALSE(r.animator->IsInTransition(0));
    EXPECT_TRUE(r.animator->GetCurrentAnimatorStateInfo(0).IsName("Hide"));
    EXPECT_NEAR(r.puppet->alpha, 0.0f, 1e-4) << "Hide ran during the fade and is now at its end";
    EXPECT_EQ(std::count(AnimJournal().begin(), AnimJournal().end(), "in"), 1);
}

TEST(Animator, StateBehavioursSeeEnterUpdateExitInOrder) {
    TestWorld w(0.05f);
    Rig r = MakeRig();
    w.Step(2);
    r.animator->SetTrigger("Show");
    w.Step(7);
    // The new state is entered before the old one is exited. Both states last longer than one
    // step, yet each update appears once here, so the journal does not hold one line per step.
    std::vector<std::string> expected = {"enter Hidden", "update Hidden", "enter Show",
                                         "exit Hidden",  "update Show",   "out"};
    // Only the first six lines are compared, as more follow when Show is left. The min keeps the
    // end iterator within a journal that turned out shorter, so the comparison fails instead of
    // reading past it.
    std::vector<std::string> got(AnimJournal().begin(),
                                 AnimJournal().begin() + std::min<size_t>(6, AnimJournal().size()));
    EXPECT_EQ(got, expected);
    EXPECT_NE(std::find(AnimJournal().begin(), AnimJournal().end(), "exit Show"), AnimJournal().end());
    EXPECT_EQ(r.animator->GetBehaviours<JournalBehaviour>().size(), 2u) << "one instance per naming state";
}

TEST(Animator, EventsPassTheArgumentEachMethodAsksForAndRepeatEveryLoop) {
    TestWorld w(0.05f);
    GameObject* go = GameObject::Create("Talker");
    auto* p = go->AddComponent<Puppet>();
    auto* a = go->AddComponent<Animator>();
    a->controller = AnimatorController::FromJson(
        Json::parse(
            R"({"layers": [{"states": [{"name": "Talk", "clip": "anim/Talk"}, {"name": "Idle", "clip": "anim/Idle"}]}]})"),
        "inline");
    AnimJournal().clear();
    // 0.4 s covers all four events of the clip. Comparing the whole journal checks their order as
    // well as the kind of argument each method receives: text, integer, float or several values
    // together.
    w.Step(8);
    std::vector<std::string> expected = {"note hello", "count 3", "weigh 0.500000", "full se_pop 2 0.250000"};
    EXPECT_EQ(AnimJournal(), expected);

    a->Play("Idle");
    p->counted = 0;
    w.Step(40);  // 2 s: four passes of 0.5 s, one event each
    EXPECT_EQ(p->counted, 4);
    // Advance moves the animator without a world step; 1.5 s cover three passes of 0.5 s, so the
    // count goes from 4 to 7.
    a->Advance(1.5f);  // one long step still raises the event of every pass it covers
    EXPECT_EQ(p->counted, 7);
}

TEST(Animator, ChannelsActivationAndAssetSwaps) {
    TestWorld w(0.05f);
    Rig r = MakeRig();
    // Replaces the controller from MakeRig before the first step, so nothing from the old one has
    // been written to the puppet.
    r.animator->controller = AnimatorController::FromJson(
        Json::parse(R"({"layers": [{"states": [{"name": "Looks", "clip": "anim/Looks"}]}]})"), "inline");
    w.Step(5);  // 0.25 s
    EXPECT_NEAR(r.puppet->tint.a, 0.75f, 1e-4);
    EXPECT_EQ(r.puppet->tint.r, 1) << "other channels stay";
    EXPECT_NEAR(r.puppet->size.x, 2.5f, 1e-4);
    EXPECT_TRUE(r.tip->gameObject()->activeSelf());
    EXPECT_NEAR(r.tip->localEulerAngles().z, 22.5f, 1e-3);
    ASSERT_TRUE(r.puppet->face);
    EXPECT_EQ(r.puppet->face->text, "A");

    // Clearing the field by hand makes a repeated write visible: if the key still in force were
    // applied in each step, the face would be back after the next one.
    r.puppet->face.reset();  // an unchanged key is not written again
    w.Step(1);
    EXPECT_FALSE(r.puppet->face);
    w.Step(5);  // 0.55 s
    ASSERT_TRUE(r.puppet->face);
    EXPECT_EQ(r.puppet->face->text, "B");
    EXPECT_FALSE(r.tip->gameObject()->activeSelf());
}

TEST(Animator, WithoutControllerOrParameterNothingBreaks) {
    TestWorld w;
    GameObject* go = GameObject::Create("Bare");
    auto* a = go->AddComponent<Animator>();
    // With no controller there are no parameters or layers; the call and the steps after it must
    // simply do nothing.
    a->SetTrigger("Show");
    w.Step(2);
    EXPECT_EQ(a->layerCount(), 0);
    a->controller = Resources::Load<AnimatorController>("anim/Root");
    a->SetTrigger("NoSuch");
    EXPECT_TRUE(w.LoggedContaining("SetTrigger of a parameter that does not exist"));
    a->SetFloat("Mode", 1);  // the wrong type is refused too
    EXPECT_EQ(a->GetInteger("Mode"), 0);
}

TEST(Animator, DestroyedByItsOwnEventStopsCleanly) {
    TestWorld w(0.05f);
    Rig r = MakeRig();
    r.animator->SetTrigger("Show");
    // The pointers in the rig dangle once the event has run. The Ref turns false when its object
    // is destroyed, so it can still be asked afterwards.
    Ref<GameObject> alive(r.go);
    // The event at Show's end destroys the object at once, in the middle of the step.
    struct Killer : Component {
        void OnOut() { DestroyImmediate(gameObject()); }
    };
    // The event finds its method by name through the type registry, so the type must be registered
    // before the component is added. The static initializer does this once per process, even if
    // the test is repeated.
    static const bool registered = [] {
        detail::RegisterType<Killer, Component>(
            "AnimTestKiller", [](TypeBuilder<Killer>& t) { t.Method("OnOut", &Killer::OnOut); });
        return true;
    }();
    (void)registered;
    r.go->AddComponent<Killer>();
    // Show ends in the sixth step, one to enter it and five for 0.25 s, so two more steps run
    // after the object is gone.
    w.Step(8);
    EXPECT_FALSE(alive);
}

}  // namespace
}  // namespace engine::test

namespace engine::test {
namespace {

TEST(Animator, BehaviourEntriesCarryTheirOwnSettings) {
    TestWorld w;
    AnimJournal().clear();
    GameObject* go = GameObject::Create("B");
    auto* a = go->AddComponent<Animator>();
    // Two entries of the same type in one state must give two instances, each with its own label.
    // They are called in the order written, and GetBehaviour returns the first.
    a->controller = AnimatorController::FromJson(Json::parse(R"({"layers": [{"states": [{"name": "A",
        "behaviours": [{"type": "LabelBehaviour", "label": "first"}, {"type": "LabelBehaviour", "label": "second"}]}]}]})"),
                                                 "inline");
    w.Step(1);
    EXPECT_EQ(AnimJournal(), (std::vector<std::string>{"first 0", "second 0"}));
    EXPECT_EQ(a->GetBehaviour<LabelBehaviour>()->label, "first");
}

TEST(Animator, LayersRunSideBySide) {
    TestWorld w(0.05f);
    GameObject* go = GameObject::Create("Two");
    auto* p = go->AddComponent<Puppet>();
    auto* a = go->AddComponent<Animator>();
    a->controller =
        AnimatorController::FromJson(Json::parse(R"({"parameters": [{"name": "Go", "type": "Trigger"}],
        "layers": [{"name": "Body", "states": [{"name": "Idle", "clip": "anim/Idle"}]},
                   {"name": "Face", "states": [{"name": "Calm", "transitions": [{"to": "Alarm", "conditions": [{"parameter": "Go", "mode": "If"}]}]},
                                               {"name": "Alarm", "clip": "anim/Alarm"}]}]})"),
                                     "inline");
    // Set before the first step. Only the second layer has a transition on Go, so the first must
    // stay in Idle.
    a->SetTrigger("Go");
    w.Step(3);
    EXPECT_EQ(a->layerCount(), 2);
    // A name with a layer prefix matches only in that layer, which is why "Body.Alarm" is refused
    // for layer 1.
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(1).IsName("Face.Alarm"));
    EXPECT_FALSE(a->GetCurrentAnimatorStateInfo(1).IsName("Body.Alarm"));
    EXPECT_EQ(p->step, 7);
    EXPECT_NEAR(p->alpha, 0.3f, 1e-4) << "the first layer keeps playing its own state";
    // Three steps are 0.15 s, or 0.3 of the 0.5 s clip; the first step counts because Idle is the
    // default state.
    EXPECT_NEAR(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.3f, 1e-4);
}

}  // namespace
}  // namespace engine::test
