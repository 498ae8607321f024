/*
 * Exercises the hierarchy searches and transform helpers of TransformExtensions, and the
 * SimpleObjectPool. Searches run over one fixed tree of labelled components, with callbacks
 * collecting the hits so that both their order and the returned bool can be checked. The placement
 * tests compare world and local values after reparenting. Each test declares its TestWorld before
 * it creates objects.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Registry.h"
#include "engine/core/World.h"
#include "tests/support/TestWorld.h"
#include "util/SimpleObjectPool.h"
#include "util/TransformExtensions.h"

// A component whose label tells instances apart, so a search result shows exactly which mark was
// reached, even where two sit on one object.
class HierarchyMark : public engine::Component {
public:
    std::string label;
};
RADISH_COMPONENT(HierarchyMark, engine::Component) { t.Field("label", &HierarchyMark::label); }

namespace {

using engine::GameObject;
using engine::Transform;
using engine::test::TestWorld;
using TE = TransformExtensions;

// Root [root]
//  ├ X
//  │  └ X1 [x1]
//  │     └ X11 [x11a, x11b]
//  ├ Y [y]
//  └ Z
//     └ Z1 [z1]
struct Tree {
    Transform* root;
    // The path is relative to the root and leaves out its name, as in X/X1/X11.
    Transform* Node(const char* path) const { return root->Find(path); }
    // Siblings are created in the order X, Y, Z, and the expected lists below depend on that
    // order.
    Tree() {
        root = Make("Root", nullptr, {"root"});
        Transform* x = Make("X", root, {});
        Transform* x1 = Make("X1", x, {"x1"});
        Make("X11", x1, {"x11a", "x11b"});
        Make("Y", root, {"y"});
        Make("Z1", Make("Z", root, {}), {"z1"});
    }
    // Adds one component per label, in list order, so {"x11a", "x11b"} puts two marks on the same
    // object. With a null parent the object stays at the top level.
    static Transform* Make(const char* name, Transform* parent, std::vector<const char*> marks) {
        GameObject* go = GameObject::Create(name);
        if (parent) go->transform()->SetParent(parent);
        for (const char* m : marks) go->AddComponent<HierarchyMark>()->label = m;
        return go->transform();
    }
};

// Collects labels or object names in the order the search reports them. The callbacks capture
// this, so the Found must stay alive and in place while a search runs.
struct Found {
    std::vector<std::string> labels;
    std::function<void(HierarchyMark*)> Mark() {
        return [this](HierarchyMark* m) { labels.push_back(m->label); };
    }
    std::function<void(Transform*)> Object() {
        return [this](Transform* t) { labels.push_back(t->gameObject()->name()); };
    }
};

TEST(HierarchySearch, ComponentWalks) {
    TestWorld w;
    Tree tree;
    using L = std::vector<std::string>;
    struct Case {
        const char* what;
        std::function<bool(Found&)> search;
        L expected;
    };
    // Child searches look at direct children, so from the root they see just y.
    // FindChildrensComponent also tries direct children before going deeper, which is why y beats
    // x1 although X comes first; the FindAll form instead walks depth first and lists x1 before y.
    // Parent searches begin above the starting object, so x11a is never reported from X11, and
    // they go from the nearest parent upwards.
    const Case cases[] = {
        {"FindComponent",
         [&](Found& f) { return TE::FindComponent<HierarchyMark>(tree.Node("X/X1/X11"), f.Mark()); },
         L{"x11a"}},
        {"FindComponents",
         [&](Found& f) { return TE::FindComponents<HierarchyMark>(tree.Node("X/X1/X11"), f.Mark()); },
         L{"x11a", "x11b"}},
        {"FindComponent none",
         [&](Found& f) { return TE::FindComponent<HierarchyMark>(tree.Node("X"), f.Mark()); }, L{}},
        {"FindChildComponent",
         [&](Found& f) { return TE::FindChildComponent<HierarchyMark>(tree.root, f.Mark()); }, L{"y"}},
        {"FindAllChildComponent",
         [&](Found& f) { return TE::FindAllChildComponent<HierarchyMark>(tree.root, f.Mark()); }, L{"y"}},
        {"FindChildrensComponent: children before subtrees",
         [&](Found& f) { return TE::FindChildrensComponent<HierarchyMark>(tree.root, f.Mark()); }, L{"y"}},
        {"FindChildrensComponent below X",
         [&](Found& f) { return TE::FindChildrensComponent<HierarchyMark>(tree.Node("X"), f.Mark()); },
         L{"x1"}},
        {"FindAllChildrensComponent",
         [&](Found& f) { return TE::FindAllChildrensComponent<HierarchyMark>(tree.root, f.Mark()); },
         L{"x1", "x11a", "x11b", "y", "z1"}},
        {"FindParentsComponent",
         [&](Found& f) { return TE::FindParentsComponent<HierarchyMark>(tree.Node("X/X1/X11"), f.Mark()); },
         L{"x1"}},
        {"FindAllParentsComponent",
         [&](Found& f) {
             return TE::FindAllParentsComponent<HierarchyMark>(tree.Node("X/X1/X11"), f.Mark());
         },
         L{"x1", "root"}},
        {"FindParentsComponent at the root",
         [&](Found& f) { return TE::FindParentsComponent<HierarchyMark>(tree.root, f.Mark()); }, L{}},
        {"FindAllParents", [&](Found& f) { return TE::FindAllParents(tree.Node("X/X1/X11"), f.Object()); },
         L{"X1", "X", "Root"}},
        {"FindParentByName",
         [&](Found& f) { return TE::FindParentByName(tree.Node("X/X1/X11"), "X", f.Object()); }, L{"X"}},
        {"FindParentByContainsName",
         [&](Found& f) { return TE::FindParentByContainsName(tree.Node("Z/Z1"), "oo", f.Object()); },
         L{"Root"}},
        {"FindAllChildrens", [&](Found& f) { return TE::FindAllChildrens(tree.root, f.Object()); },
         L{"X", "X1", "X11", "Y", "Z", "Z1"}},
        {"FindChildByName: direct children only",
         [&](Found& f) { return TE::FindChildByName(tree.root, "X1", f.Object()); }, L{}},
        {"FindChildrensByName",
         [&](Found& f) { return TE::FindChildrensByName(tree.root, "Z1", f.Object()); }, L{"Z1"}},
    };
    for (const Case& c : cases) {
        Found f;
        bool any = c.search(f);
        EXPECT_EQ(f.labels, c.expected) << c.what;
        // The bool must agree with the callback: true exactly when something was reported.
        EXPECT_EQ(any, !c.expected.empty()) << c.what;
    }

    // With no mark on a direct child, the first subtree in order wins (X's, not Z's).
    engine::DestroyImmediate(tree.Node("Y")->gameObject()->GetComponent<HierarchyMark>());
    Found f;
    // The search stops at its first hit, so x11a and x11b further down the same subtree stay out
    // of the list.
    EXPECT_TRUE(TE::FindChildrensComponent<HierarchyMark>(tree.root, f.Mark()));
    EXPECT_EQ(f.labels, std::vector<std::string>{"x1"});
    std::vector<std::string> names;
    for (Transform* t : TE::AllChildrens(tree.Node("X"))) names.push_back(t->gameObject()->name());
    // The starting object X is not part of its own result.
    EXPECT_EQ(names, (std::vector<std::string>{"X1", "X11"}));
}

TEST(TransformHelpers, DestroyAllChildrensAtOnce) {
    TestWorld w;
    Tree tree;
    // A Ref tests false once its object has been destroyed, so it can be checked after the call,
    // where a plain pointer would dangle.
    engine::Ref<GameObject> x11 = tree.Node("X/X1/X11")->gameObject();
    TE::DestroyAllChildrens(tree.root);
    EXPECT_EQ(tree.root->childCount(), 0);
    EXPECT_FALSE(x11) << "grandchildren are gone too, within the call";
    EXPECT_EQ(TE::GetPath(tree.root), "Root");
}

TEST(TransformHelpers, ParentingKeepsOrResetsPlacement) {
    TestWorld w;
    Transform* parent = GameObject::Create("Parent")->transform();
    // The parent is moved, turned and scaled together, so a helper that confuses local with world
    // values gives visibly wrong numbers.
    parent->SetPosition({10, 0, 0});
    parent->SetEulerAngles({0, 0, 90});
    parent->SetLocalScale({2, 2, 2});

    Transform* kept = GameObject::Create("Kept")->transform();
    kept->SetPosition({1, 2, 0});
    kept->SetEulerAngles({0, 0, 30});
    kept->SetLocalScale({3, 3, 3});
    TE::AddChildKeepState(parent, kept);
    EXPECT_EQ(kept->parent(), parent);
    // Position and rotation are compared with a tolerance because they pass through the parent's
    // rotation and scale and back. Local scale stays at 3, so the world size doubles to 6 under
    // this parent.
    EXPECT_NEAR(kept->position().x, 1, 1e-4);
    EXPECT_NEAR(kept->position().y, 2, 1e-4);
    EXPECT_NEAR(kept->eulerAngles().z, 30, 1e-3);
    EXPECT_EQ(kept->localScale(), engine::Vector3(3, 3, 3)) << "local scale values, not the world scale";

    Transform* reset = GameObject::Create("Reset")->transform();
    reset->SetPosition({5, 5, 5});
    reset->SetLocalScale({4, 4, 4});
    TE::AddChild(parent, reset);
    EXPECT_EQ(reset->localPosition(), engine::Vector3(0, 0, 0));
    EXPECT_EQ(reset->localScale(), engine::Vector3::One());
    // A local position of zero puts the child on the parent, whose world x is 10.
    EXPECT_NEAR(reset->position().x, 10, 1e-4);
    EXPECT_EQ(TE::GetPath(reset), "Parent/Reset");

    // This sets the world y. The parent is turned by 90 degrees about z, so its own y axis points
    // along world x, and writing the local y instead would move the child sideways.
    TE::SetPositionY(reset, -3);
    EXPECT_NEAR(reset->position().y, -3, 1e-4);
    EXPECT_NEAR(reset->position().x, 10, 1e-4);
    TE::MulLocalScaleX(reset, 0.5f);
    EXPECT_EQ(reset->localScale(), engine::Vector3(0.5f, 1, 1));

    TE::SetLayer(parent, 5);
    EXPECT_EQ(kept->gameObject()->layer(), 5);
    EXPECT_EQ(reset->gameObject()->layer(), 5);
    EXPECT_THROW(TE::SetLayer(parent, "NoSuchLayer"), std::invalid_argument);
}

TEST(TransformHelpers, BoundsThroughATransform) {
    TestWorld w;
    Transform* t = GameObject::Create("Box")->transform();
    t->SetPosition({1, 1, 0});
    t->SetLocalScale({2, 3, 1});
    // The centre is scaled, then moved: x is 1 * 2 + 1 = 3 and y is 0 * 3 + 1 = 1. The size is
    // only scaled, from (2, 2, 2) to (4, 6, 2). The inverse undoes this in reverse order, so x is
    // (3 - 1) / 2 = 1.
    auto world = TE::TransformBounds(t, {{1, 0, 0}, {2, 2, 2}});
    EXPECT_EQ(world.center, engine::Vector3(3, 1, 0));
    EXPECT_EQ(world.size, engine::Vector3(4, 6, 2));
    auto back = TE::InverseTransformBounds(t, world);
    EXPECT_EQ(back.center, engine::Vector3(1, 0, 0));
    EXPECT_EQ(back.size, engine::Vector3(2, 2, 2));
}

TEST(SimpleObjectPool, RentsCopiesAndReusesReturnedOnes) {
    TestWorld w;
    auto* original = GameObject::Create("Coin")->AddComponent<HierarchyMark>();
    original->label = "coin";
    Transform* holder = GameObject::Create("Coins")->transform();
    SimpleObjectPool<HierarchyMark> pool(original, holder);
    HierarchyMark* a = pool.Rent();
    HierarchyMark* b = pool.Rent();
    EXPECT_NE(a, b);
    EXPECT_NE(a, original);
    EXPECT_EQ(a->label, "coin");
    EXPECT_EQ(a->transform()->parent(), holder);
    // Returning switches the object off but keeps it alive, and the next Rent hands out the same
    // instance, switched on again.
    pool.Return(a);
    EXPECT_FALSE(a->gameObject()->activeSelf());
    EXPECT_EQ(pool.Rent(), a);
    EXPECT_TRUE(a->gameObject()->activeSelf());
    pool.Return(b);
    // b is destroyed while it lies in the pool, so the pool still has an entry for an object that
    // is gone. Rent has to pass over it and make a new copy.
    engine::DestroyImmediate(b->gameObject());
    HierarchyMark* c = pool.Rent();
    EXPECT_NE(c, nullptr) << "a destroyed pooled instance is skipped";
    // The two children are a and c. The destroyed b has left the holder, and the original was
    // never placed under it.
    EXPECT_EQ(holder->childCount(), 2);
}

}  // namespace
