/*
 * Checks the order of component callbacks, the lifetime of objects and routines, and the
 * arithmetic of transforms. The table at the top runs small scripts against a fresh TestWorld,
 * where Recorder components append their calls to the shared Journal(), and compares the whole
 * journal with the expected list. Scripts clear the journal or push a "--" marker to separate
 * setup from the part that counts. The remaining tests look at state directly, and use Step to
 * pass the end of a frame, the point at which a requested destruction takes effect.
 */
#include <gtest/gtest.h>

#include <functional>

#include "tests/engine/core/Recorder.h"
#include "tests/support/TestWorld.h"

namespace engine::test {
namespace {

using Steps = std::vector<std::string>;

// The label goes in through the static nextLabel because on an active object Awake runs inside
// AddComponent, before the caller has a pointer to set a label on. Afterwards it returns to "?",
// so a recorder added without this helper does not inherit the last name.
Recorder* AddRecorder(GameObject* go, const std::string& label) {
    Recorder::nextLabel = label;
    auto* r = go->AddComponent<Recorder>();
    Recorder::nextLabel = "?";
    return r;
}

// act does the setup and the steps, and expected is the complete journal afterwards, so an extra
// call fails a case just as a missing one does.
struct LifecycleCase {
    const char* name;
    std::function<void(TestWorld&)> act;
    Steps expected;
};

// GoogleTest finds this by argument lookup and prints the case name on failure; without it the
// parameter would be shown as raw bytes. It must stay in the namespace of LifecycleCase.
void PrintTo(const LifecycleCase& c, std::ostream* os) { *os << c.name; }

class Lifecycle : public ::testing::TestWithParam<LifecycleCase> {};

TEST_P(Lifecycle, CallsComeInOrder) {
    TestWorld w;
    Journal().clear();
    GetParam().act(w);
    // The world is still alive at this point, so calls made while it is torn down are not part of
    // the comparison.
    EXPECT_EQ(Journal(), GetParam().expected);
}

// The function at the end turns the name of a case into the test's name, so names must be unique
// and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, Lifecycle,
    ::testing::Values(
        LifecycleCase{"added_to_active_object",
                      [](TestWorld& w) {
                          AddRecorder(GameObject::Create("a"), "a");
                          w.Step(1);
                      },
                      // 1/60 s has no whole fixed step yet, so no FixedUpdate in the first frame.
                      {"a.Awake", "a.OnEnable", "a.Start", "a.Update", "a.LateUpdate"}},
        LifecycleCase{"second_frame_has_fixed_step_before_update",
                      [](TestWorld& w) {
                          AddRecorder(GameObject::Create("a"), "a");
                          w.Step(1);
                          // Drops the first frame's calls. The time left over from that frame adds
                          // to the second, and 2/60 s holds one fixed step, which runs ahead of
                          // Update.
                          Journal().clear();
                          w.Step(1);
                      },
                      {"a.FixedUpdate", "a.Update", "a.LateUpdate"}},
        LifecycleCase{"inactive_object_waits_for_activation",
                      [](TestWorld& w) {
                          GameObject* go = GameObject::Create("a");
                          go->SetActive(false);
                          AddRecorder(go, "a");
                          w.Step(1);
                          // The marker has to come out first in the journal, which shows that the
                          // frame before it called nothing on the inactive object.
                          Journal().push_back("--activate");
                          go->SetActive(true);
                          w.Step(1);
                      },
                      {"--activate", "a.Awake", "a.OnEnable", "a.Start", "a.Update", "a.LateUpdate"}},
        LifecycleCase{"disabled_component_wakes_but_does_not_start",
                      [](TestWorld& w) {
                          GameObject* go = GameObject::Create("a");
                          // The object is switched off before the recorder is added, so the
                          // component can be disabled before its first callback. Activation then
                          // calls Awake but neither OnEnable nor Start.
                          go->SetActive(false);
                          auto* r = AddRecorder(go, "a");
                          r->SetEnabled(false);
                          go->SetActive(true);
                          w.Step(1);
                          Journal().push_back("--enable");
                          r->SetEnabled(true);
                          // quiet keeps the per-frame calls out of the journal, while Start and
                          // the enable and disable calls are still written. Setting it here leaves
                          // just the two calls that enabling causes.
                          r->quiet = true;
                          w.Step(1);
                      },
                      {"a.Awake", "--enable", "a.OnEnable", "a.Start"}},
        LifecycleCase{"deactivating_parent_disables_children_once",
                      [](TestWorld& w) {
                          GameObject* parent = GameObject::Create("p");
                          GameObject* child = GameObject::Create("c");
                          child->transform()->SetParent(parent->transform());
                          AddRecorder(parent, "p")->quiet = true;
                          AddRecorder(child, "c")->quiet = true;
                          w.Step(1);
                          // Awake, OnEnable and Start of the setup are not of interest; what
                          // follows needs no Step, as SetActive makes its calls at once.
                          Journal().clear();
                          child->SetActive(false);
                          parent->SetActive(false);  // the child is already off: no second OnDisable
                          parent->SetActive(true);   // the child stays off
                      },
                      {"c.OnDisable", "p.OnDisable", "p.OnEnable"}},
        LifecycleCase{"destroy_waits_for_end_of_frame_children_first",
                      [](TestWorld& w) {
                          GameObject* parent = GameObject::Create("p");
                          GameObject* child = GameObject::Create("c");
                          child->transform()->SetParent(parent->transform());
                          AddRecorder(parent, "p")->quiet = true;
                          AddRecorder(child, "c")->quiet = true;
                          w.Step(1);
                          Journal().clear();
                          Destroy(parent);
                          // Standing first in the result, the marker shows that Destroy itself
                          // calls nothing. The teardown in the next Step finishes the child,
                          // OnDisable then OnDestroy, before it starts on the parent.
                          Journal().push_back("--requested");
                          w.Step(1);
                      },
                      {"--requested", "c.OnDisable", "c.OnDestroy", "p.OnDisable", "p.OnDestroy"}},
        LifecycleCase{"never_active_object_gets_no_ondestroy",
                      [](TestWorld&) {
                          GameObject* go = GameObject::Create("a");
                          go->SetActive(false);
                          AddRecorder(go, "a");
                          // Since Awake never ran, there is nothing for OnDestroy to undo and the
                          // journal stays empty, even though the destruction is immediate.
                          DestroyImmediate(go);
                      },
                      Steps{}},
        LifecycleCase{"application_pause_reaches_active_components",
                      [](TestWorld& w) {
                          AddRecorder(GameObject::Create("a"), "a")->quiet = true;
                          GameObject* off = GameObject::Create("off");
                          AddRecorder(off, "off")->quiet = true;
                          off->SetActive(false);
                          w.Step(1);
                          Journal().clear();
                          // The event is only queued here and reaches the components in the next
                          // Step, so it has to come after the journal is cleared. The clear also
                          // drops the OnDisable of the object switched off above.
                          w.world.QueueInput({InputEvent::Kind::Pause, {}, true, KeyCode::Escape, true});
                          w.Step(1);
                      },
                      {"a.Pause(true)"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Objects, HandlesReadNullAfterDestruction) {
    TestWorld w;
    GameObject* go = GameObject::Create("a");
    auto* r = go->AddComponent<Recorder>();
    // One handle each for the object, a component and the transform, because destroying the object
    // must empty handles to its parts as well.
    Ref<GameObject> goRef = go;
    Ref<Recorder> compRef = r;
    Ref<Transform> tRef = go->transform();

    Destroy(go);
    EXPECT_TRUE(goRef) << "Destroy takes effect at the end of the frame";
    w.Step(1);
    EXPECT_FALSE(goRef);
    EXPECT_FALSE(compRef);
    EXPECT_FALSE(tRef);
    EXPECT_EQ(w.world.Find("a"), nullptr);
}

TEST(Objects, DestroyingAComponentKeepsTheObject) {
    TestWorld w;
    GameObject* go = GameObject::Create("a");
    auto* r = go->AddComponent<Recorder>();
    Ref<Recorder> ref = r;
    // The overload for a component removes just that component at the end of the frame; the object
    // stays findable under its name.
    Destroy(r);
    w.Step(1);
    EXPECT_FALSE(ref);
    EXPECT_EQ(go->GetComponent<Recorder>(), nullptr);
    EXPECT_EQ(w.world.Find("a"), go);
}

TEST(Objects, DeactivationEndsRoutinesForGood) {
    TestWorld w;
    GameObject* go = GameObject::Create("host");
    auto* r = go->AddComponent<Recorder>();
    r->quiet = true;
    int steps = 0;
    // The function is called again after each wait it returns. The first call happens inside
    // StartRoutine, and two frames add two more, giving 3.
    RoutineRef routine = r->StartRoutine([&] {
        ++steps;
        return RoutineWait::NextFrame;
    });
    EXPECT_EQ(steps, 1) << "the first step runs inside StartRoutine";
    w.Step(2);
    EXPECT_EQ(steps, 3);
    go->SetActive(false);
    go->SetActive(true);  // reactivation must not revive it
    w.Step(3);
    EXPECT_EQ(steps, 3);
    EXPECT_FALSE(routine.IsRunning());

    // One call inside StartRoutine and two on fixed steps reach 3, where Done is returned. Ten
    // frames hold more fixed steps than that, so a routine that ignored Done would count further.
    int fixed = 0;
    r->StartRoutine([&] {
        ++fixed;
        return fixed < 3 ? RoutineWait::NextFixedStep : RoutineWait::Done;
    });
    w.Step(10);
    EXPECT_EQ(fixed, 3) << "fixed-step routines resume once per fixed step until done";
    // The routines capture steps and fixed by reference, and those locals end before w does.
    // Destroying the host here ends its routines while the variables still exist.
    Destroy(go);
    w.Step(1);
}

TEST(Objects, RoutineStartedInUpdateResumesNextFrame) {
    TestWorld w;
    GameObject* go = GameObject::Create("host");
    auto* r = go->AddComponent<Recorder>();
    r->quiet = true;
    w.Step(1);
    long long startedAt = Time::frameCount();
    // Stays -1 if the routine is never resumed, so that failure is told apart from a resume in the
    // wrong frame.
    long long resumedAt = -1;
    bool first = true;
    // The first call runs immediately, still within frame startedAt, and only asks to wait. The
    // second records the frame in which it was resumed, which must be exactly one later.
    r->StartRoutine([&] {
        if (first) {
            first = false;
            return RoutineWait::NextFrame;
        }
        resumedAt = Time::frameCount();
        return RoutineWait::Done;
    });
    w.Step(1);
    EXPECT_EQ(resumedAt, startedAt + 1);
}

TEST(Transforms, WorldValuesFollowParentsAndSurviveReparenting) {
    TestWorld w;
    Transform* parent = GameObject::Create("p")->transform();
    Transform* child = GameObject::Create("c")->transform();
    parent->SetPosition({10, 0, 0});
    parent->SetLocalEulerAngles({0, 0, 90});
    parent->SetLocalScale({2, 2, 1});
    child->SetPosition({1, 1, 0});

    // With true the world position is kept, and the local one is worked out backwards through the
    // parent's offset, turn and scale.
    child->SetParent(parent, true);
    Vector3 p = child->position();
    EXPECT_NEAR(p.x, 1, 1e-4);
    EXPECT_NEAR(p.y, 1, 1e-4);
    EXPECT_NEAR(child->localPosition().x, 0.5f, 1e-4);  // (1,1) - (10,0) = (-9,1); rotated -90: (1,9); /2
    EXPECT_NEAR(child->localPosition().y, 4.5f, 1e-4);

    // Worked forwards: (1,0,0) is scaled to (2,0,0), turned by 90 degrees to (0,2,0) and moved by
    // the parent's (10,0,0), giving (10,2,0).
    child->SetLocalPosition({1, 0, 0});
    EXPECT_NEAR(child->position().x, 10, 1e-4);
    EXPECT_NEAR(child->position().y, 2, 1e-4);
    EXPECT_NEAR(child->eulerAngles().z, 0, 1e-3) << "the world rotation was kept";
    // World 0 under a parent at 90 needs a local turn of -90, which is reported as 270.
    EXPECT_NEAR(child->localEulerAngles().z, 270, 1e-3);

    // The local (1,0,0) now counts as the world position, so x is 1; keeping the world position
    // would have left it at 10.
    child->SetParent(nullptr, false);
    EXPECT_NEAR(child->position().x, 1, 1e-4) << "without worldPositionStays the local values are kept";
    EXPECT_EQ(child->gameObject()->Path(), "c");
}

TEST(Transforms, ChangesSinceAReadingOfTheClockAreSeenFromBelow) {
    TestWorld w;
    Transform* top = GameObject::Create("top")->transform();
    Transform* middle = GameObject::Create("middle")->transform();
    Transform* leaf = GameObject::Create("leaf")->transform();
    Transform* other = GameObject::Create("other")->transform();
    middle->SetParent(top);
    leaf->SetParent(middle);
    // Three questions about the leaf: did its place in the world change, did the chain of parents
    // change, did its own values or its own parent change.
    struct Case {
        const char* what;
        std::function<void()> change;
        bool placement, parents, own;  // as the leaf sees them: its own values or parent, or any above
    };
    // The cases run in this order on one tree and build on each other. The unrelated object must
    // move before middle is put under it, because after that its moves would reach the leaf too.
    const Case cases[] = {
        {"nothing", [] {}, false, false, false},
        {"the top moved",
         [&] {
             top->SetPosition({1, 2, 0});
         },
         true, false, false},
        {"the middle turned",
         [&] {
             middle->SetLocalEulerAngles({0, 0, 30});
         },
         true, false, false},
        {"the leaf scaled",
         [&] {
             leaf->SetLocalScale({2, 1, 1});
         },
         true, false, true},
        {"an unrelated object moved",
         [&] {
             other->SetPosition({5, 0, 0});
         },
         false, false, false},
        {"the middle moved under another parent", [&] { middle->SetParent(other); }, true, true, false},
        {"the leaf taken out", [&] { leaf->SetParent(nullptr); }, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Read before the change, so that just this case's change counts as later and those of
        // earlier cases do not.
        uint64_t reading = Transform::ChangeClock();
        c.change();
        EXPECT_EQ(leaf->PlacementChangedSince(reading), c.placement);
        EXPECT_EQ(leaf->ParentsChangedSince(reading), c.parents);
        EXPECT_EQ(leaf->LocalChangedSince(reading), c.own);
    }
}

TEST(Transforms, SiblingOrderFindAndPaths) {
    TestWorld w;
    Transform* root = GameObject::Create("Root")->transform();
    // Attaching in this order gives the sibling indexes A 0, B 1, C 2.
    for (const char* n : {"A", "B", "C"}) GameObject::Create(n)->transform()->SetParent(root);
    Transform* c = root->Find("C");
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->GetSiblingIndex(), 2);
    // Moving C to the front shifts the others up by one, so the order becomes C, A, B.
    c->SetSiblingIndex(0);
    EXPECT_EQ(root->GetChild(0), c);
    EXPECT_EQ(root->GetChild(1)->gameObject()->name(), "A");
    GameObject::Create("Leaf")->transform()->SetParent(root->Find("B"));
    // Transform::Find takes a path below the transform, without its own name, whereas Path() and
    // the world's Find start at the topmost object.
    EXPECT_EQ(root->Find("B/Leaf")->gameObject()->Path(), "Root/B/Leaf");
    EXPECT_EQ(w.world.Find("Root/B/Leaf"), root->Find("B/Leaf")->gameObject());
    EXPECT_EQ(root->Find("B/Nope"), nullptr);
}

TEST(Objects, FindByTypeSkipsInactiveUnlessAsked) {
    TestWorld w;
    GameObject* a = GameObject::Create("a");
    a->AddComponent<Recorder>()->label = "a";
    GameObject* b = GameObject::Create("b");
    b->AddComponent<Recorder>()->label = "b";
    // The first object created is the one switched off, so a search that failed to skip inactive
    // objects would be likely to return "a" instead of "b".
    a->SetActive(false);
    EXPECT_EQ(FindObjectOfType<Recorder>()->label, "b");
    // The argument true includes inactive objects, so both are found; by default just the active
    // one is.
    EXPECT_EQ(FindObjectsOfType<Recorder>(true).size(), 2u);
    EXPECT_EQ(FindObjectsOfType<Recorder>().size(), 1u);
}

}  // namespace
}  // namespace engine::test
