// The avatar costumes as the game uses them: every row of the avatar sheet has a model and an
// icon that load, every model's animator answers the climber's triggers with the right poses,
// and the climbing animation raises the step event.
#include <gtest/gtest.h>

#include <set>

#include "engine/anim/Animator.h"
#include "engine/core/Content.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIScreen.h"
#include "game/audio/AnimationEventReceiver.h"
#include "game/data/Records.h"
#include "tests/content/avatars/AvatarTestSupport.h"
#include "tests/support/TestWorld.h"

namespace avatar_test {
namespace {

using engine::Animator;
using engine::GameObject;

// Every step here uses a 60 Hz frame, so a loop of 60 advances stands for one second of animation.
constexpr float kFrame = 1.0f / 60.0f;

// Steps the animator a few frames, as the frame loop would after a trigger.
void Frames(Animator& a, int n = 3) {
    // Setting a trigger changes nothing that can be read until the animator advances. The default
    // of three frames is 0.05 s, enough for a transition to be taken but short enough that a
    // one-shot clip is still in its first pose.
    for (int i = 0; i < n; ++i) a.Advance(kFrame);
}

// The state info is only asked whether it bears a given name, so the name is found by trying each
// entry of kStates on layer 0. A state missing from that list comes back as "?", which then shows
// up in the failed comparison.
std::string StateOf(Animator& a) {
    auto info = a.GetCurrentAnimatorStateInfo(0);
    for (const char* s : kStates)
        if (info.IsName(s)) return s;
    return "?";
}

// The world is declared before the rows, so it is up when AvatarRows() runs in the next
// initializer and is torn down after the rows are released. Keep that order.
struct AvatarModels : ::testing::Test {
    engine::test::TestWorld w;
    std::vector<std::shared_ptr<AvatarData>> rows = AvatarRows();

    AvatarModels() { engine::UIScreen::SetSize({750, 1334}); }
    // The screen size is static and outlives the fixture, so it is put back for whichever test
    // runs next.
    ~AvatarModels() override { engine::UIScreen::SetSize({}); }

    // Gives null when the row's template does not load, so each caller asserts on the result
    // before touching the model.
    GameObject* Wear(const AvatarData& row) {
        auto prefab = row.GetTemplate();
        return prefab ? engine::Instantiate(prefab) : nullptr;
    }
};

TEST_F(AvatarModels, EveryRowHasAModelNamedAfterItWithTheSharedAnimator) {
    ASSERT_FALSE(rows.empty());
    std::shared_ptr<engine::AnimatorController> shared;
    for (auto& row : rows) {
        SCOPED_TRACE(row->templateName);
        GameObject* model = Wear(*row);
        ASSERT_NE(model, nullptr) << "no template Avatars/" << row->templateName;
        EXPECT_EQ(model->name(), row->templateName);
        EXPECT_NE(model->GetComponent<AnimationEventReceiver>(), nullptr)
            << "the climber hears her steps through it";
        auto* animator = model->GetComponent<Animator>();
        ASSERT_NE(animator, nullptr);
        ASSERT_NE(animator->controller, nullptr);
        // The first row's controller becomes the reference. Later rows are compared by pointer, so
        // an identical copy of the controller would fail too.
        if (!shared) shared = animator->controller;
        EXPECT_EQ(animator->controller, shared) << "every costume shares one controller";
        for (const char* trigger : kTriggers) {
            int p = animator->controller->FindParameter(trigger);
            // This has to be an ASSERT: a negative index means the parameter was not found, and
            // the cast to size_t below would turn it into a huge subscript.
            ASSERT_GE(p, 0) << trigger;
            EXPECT_EQ(animator->controller->parameters[static_cast<size_t>(p)].type,
                      engine::AnimatorControllerParameterType::Trigger)
                << trigger;
        }
    }
    // Checked after the loop, so one pass covers the loading and instantiating of every costume.
    for (auto& [level, line] : w.log) EXPECT_LT(level, engine::LogLevel::Warning) << line;
}

// The animator skips a curve whose part is missing, so a misspelt part would silently stand
// still: every part each clip moves must be found in every costume.
TEST_F(AvatarModels, EveryAnimatedPartExistsInEveryCostume) {
    for (auto& row : rows) {
        SCOPED_TRACE(row->templateName);
        GameObject* model = Wear(*row);
        ASSERT_NE(model, nullptr);
        const auto& layer = model->GetComponent<Animator>()->controller->layers.at(0);
        for (const auto& state : layer.states) {
            ASSERT_NE(state.clip, nullptr) << state.name;
            for (const auto& curve : state.clip->curves) {
                // A curve with an empty path moves the model's root itself; any other path is
                // looked up from the root down.
                engine::Transform* part =
                    curve.path.empty() ? model->transform() : model->transform()->Find(curve.path);
                EXPECT_NE(part, nullptr) << state.name << ": no part " << curve.path;
            }
        }
    }
}

struct TriggerCase {
    const char* trigger;
    const char* from;   // the state the trigger is set in
    const char* to;     // the state it leads to
    const char* after;  // the state that follows once a one-shot clip has played, or null
};

// From clinging every trigger leads somewhere else (and "Hold" leads back from climbing).
const TriggerCase kTriggerCases[] = {
    {"Hold", "Climb", "Cling", nullptr},        {"Climbing", "Cling", "Climb", nullptr},
    {"Fall", "Cling", "Fall", nullptr},         {"Stand", "Cling", "Stand", nullptr},
    {"Fail", "Cling", "Fail", "Knocked"},       {"FailGrabbed", "Cling", "Grabbed", nullptr},
    {"Continue", "Cling", "Continue", "Cling"}, {"Goal", "Cling", "Goal", nullptr},
};

// One model per costume runs through all the cases in table order. Play() restarts each case from
// its own state, so where the last case ended does not matter.
TEST_F(AvatarModels, EachTriggerLeadsToItsOwnPose) {
    for (auto& row : rows) {
        GameObject* model = Wear(*row);
        ASSERT_NE(model, nullptr);
        auto& animator = *model->GetComponent<Animator>();
        std::set<std::string> reached;
        for (const auto& c : kTriggerCases) {
            SCOPED_TRACE(row->templateName + " " + c.trigger);
            animator.Play(c.from, 0, 0);
            Frames(animator);
            // Catches a trigger left over from the case before, which would pull the model out of
            // the start state within these three frames.
            ASSERT_EQ(StateOf(animator), c.from);
            animator.SetTrigger(c.trigger);
            Frames(animator);
            EXPECT_EQ(StateOf(animator), c.to);
            EXPECT_NE(StateOf(animator), c.from);
            // Recorded before the follow-up state plays. "Continue" therefore counts as Continue
            // and not as the Cling it ends in, which "Hold" has already reached; otherwise the
            // eight cases would give only seven poses.
            reached.insert(StateOf(animator));
            if (c.after) {
                // Together with the three frames above, the one-shot clip has 1.05 s to finish and
                // hand over.
                for (int i = 0; i < 60; ++i) animator.Advance(kFrame);
                EXPECT_EQ(StateOf(animator), c.after);
            }
        }
        EXPECT_EQ(reached.size(), std::size(kTriggerCases))
            << row->templateName << ": two triggers share a pose";
    }
}

// The stage may set several triggers in one frame; the pose must match the last call, and no
// trigger may linger to change the pose frames later.
TEST_F(AvatarModels, TriggersEndInThePoseOfTheLastCall) {
    using Frame = std::vector<const char*>;
    struct Case {
        const char* what;
        const char* from;
        // The inner lists matter: {{"Fall", "Climbing"}} sets both triggers before a single
        // advance, while {{"Fall"}, {"Stand"}} puts an advance between them.
        std::vector<Frame> frames;  // the triggers set in each frame, in the stage's order
        const char* end;
    } cases[] = {
        {"a tap: press and release together", "Climb", {{"Hold", "Climbing"}}, "Climb"},
        {"a tap on a slippery surface", "Climb", {{"Fall", "Climbing"}}, "Climb"},
        {"a press on slip right at the ground", "Climb", {{"Fall", "Stand"}}, "Stand"},
        {"a tap in the frame she hits a root", "Climb", {{"Hold", "Climbing", "Fail"}}, "Knocked"},
        {"slides down, stands while held, lets go",
         "Climb",
         {{"Fall"}, {"Stand"}, {"Stand"}, {"Climbing"}},
         "Climb"},
        {"a slip left while sliding turns into a cling", "Fall", {{"Hold"}}, "Cling"},
    };
    // One costume is enough, as the transitions live in the controller that all costumes share.
    GameObject* model = Wear(*rows.at(0));
    ASSERT_NE(model, nullptr);
    auto& animator = *model->GetComponent<Animator>();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        animator.Play(c.from, 0, 0);
        Frames(animator);
        for (const auto& frame : c.frames) {
            for (auto* t : frame) animator.SetTrigger(t);
            animator.Advance(kFrame);
        }
        // A second of quiet lets a lingering trigger show itself. It also explains why the root
        // case expects "Knocked": Fail is entered first, and its clip runs out within this time.
        for (int i = 0; i < 60; ++i) animator.Advance(kFrame);
        EXPECT_EQ(StateOf(animator), c.end);
    }
}

TEST_F(AvatarModels, KnockedOrGrabbedOnlyContinueBringsHerBack) {
    GameObject* model = Wear(*rows.at(0));
    ASSERT_NE(model, nullptr);
    auto& animator = *model->GetComponent<Animator>();
    for (const char* down : {"Knocked", "Grabbed"}) {
        SCOPED_TRACE(down);
        animator.Play(down, 0, 0);
        Frames(animator);
        // The four triggers are set one after another without a reset, and none may move her, so
        // they can still be pending when "Continue" is set below.
        for (const char* t : {"Hold", "Climbing", "Fall", "Stand"}) {
            animator.SetTrigger(t);
            Frames(animator);
            EXPECT_EQ(StateOf(animator), down) << t;
        }
        animator.SetTrigger("Continue");
        // Long enough to pass through Continue into Cling. A pending "Climbing", "Fall" or "Stand"
        // that fired there would leave her in another state at the check.
        for (int i = 0; i < 60; ++i) animator.Advance(kFrame);
        EXPECT_EQ(StateOf(animator), "Cling") << "the waiting triggers are spent on the way back";
    }
}

TEST_F(AvatarModels, ClimbingRaisesTheStepEventTwicePerPassAtTheAnimatorsPace) {
    for (auto& row : rows) {
        SCOPED_TRACE(row->templateName);
        for (float speed : {1.0f, 2.0f}) {
            GameObject* model = Wear(*row);
            ASSERT_NE(model, nullptr);
            auto& animator = *model->GetComponent<Animator>();
            // Counting starts before any trigger is set, and each speed gets a fresh model, so the
            // total of 4 below belongs to a single climb.
            auto steps = CountSteps(*model);
            animator.SetTrigger("Hold");
            for (int i = 0; i < 60; ++i) animator.Advance(kFrame);
            EXPECT_EQ(*steps, 0) << "clinging makes no step";

            animator.speed = speed;
            animator.SetTrigger("Climbing");
            // One pass of the loop takes 0.6 s at speed 1: steps at 0, 0.3, 0.6 and 0.9 s.
            int frames = static_cast<int>(1.1f / speed / kFrame);
            // At speed 1 this is about 66 frames, at speed 2 about 33; both cover roughly 1.1 s of
            // clip time. That lies between the fourth step at 0.9 s and a fifth at 1.2 s, so
            // rounding a frame away cannot change the count.
            for (int i = 0; i < frames; ++i) animator.Advance(kFrame);
            EXPECT_EQ(*steps, 4) << "speed " << speed;
            engine::DestroyImmediate(model);
        }
    }
}

TEST_F(AvatarModels, EveryRowHasAnIconWithPartsBelowItsCard) {
    // One canvas serves as the parent of every row's icon.
    GameObject* canvas = MakeCanvas();
    for (auto& row : rows) {
        SCOPED_TRACE(row->templateName);
        auto prefab = row->GetIconTemplate();
        ASSERT_NE(prefab, nullptr) << "no template AvatarIcons/" << row->templateName;
        GameObject* icon = engine::Instantiate(prefab, canvas->transform());
        ASSERT_NE(icon, nullptr);
        EXPECT_NE(icon->GetComponent<engine::RectTransform>(), nullptr);
        EXPECT_NE(icon->GetComponent<engine::Image>(), nullptr)
            << "the card stays in colour when the bust is blackened";
        auto images = icon->GetComponentsInChildren<engine::Image>(true);
        EXPECT_GE(images.size(), 5u) << "card, hair, face, dress and hat";
        for (auto* image : images) {
            EXPECT_NE(image->sprite, nullptr) << image->gameObject()->Path();
            EXPECT_FALSE(image->raycastTarget)
                << image->gameObject()->Path() << " would take the node's clicks";
        }
    }
    // Runs once all icons have been built, so a warning from any of them fails the test.
    for (auto& [level, line] : w.log) EXPECT_LT(level, engine::LogLevel::Warning) << line;
}

}  // namespace
}  // namespace avatar_test
