/*
 * Checks three ways of reaching a single shared object: a scene component that is searched for,
 * one that is created when missing, and a plain object built once for the whole process. The first
 * two depend on the current world, so each of their tests opens a world before asking for an
 * instance. A found instance is kept until it is destroyed, after which the next access searches
 * again. The last test starts several threads at once to show that only one object is built.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "tests/support/TestWorld.h"
#include "util/ExcelToolSingleton.h"
#include "util/SceneSingleton.h"
#include "util/Singleton.h"

// A checking manager, as CoinManager or SoundManager are: the second one removes itself.
class TestCoinManager : public SceneSingleton<TestCoinManager> {
public:
    bool setUp = false;
    void Awake() override {
        // A true result means that another instance already holds the place and this one is being
        // removed. The component lives on for the moment, so Awake has to return before doing any
        // set-up.
        if (CheckInstance()) return;
        setUp = true;
    }
};
RADISH_COMPONENT(TestCoinManager, engine::Component) {}

namespace tools {
// Unregistered and inside a namespace: its log name is the bare class name.
class TestUncheckedManager : public SceneSingleton<TestUncheckedManager> {};
class TestService : public Singleton<TestService> {};
}  // namespace tools

namespace {

using engine::GameObject;
using engine::LogLevel;
using engine::test::TestWorld;
using tools::TestService;
using tools::TestUncheckedManager;

TEST(SceneSingleton, MissingInstanceIsReportedOnEveryAccess) {
    TestWorld w;
    EXPECT_FALSE(TestCoinManager::ExistsInstance());
    EXPECT_TRUE(w.log.empty()) << "ExistsInstance stays silent";
    EXPECT_EQ(TestCoinManager::Instance(), nullptr);
    EXPECT_EQ(TestUncheckedManager::Instance(), nullptr);
    EXPECT_EQ(TestCoinManager::Instance(), nullptr);
    // The third entry shows that a miss is not remembered: the same class reports again on its
    // next access.
    std::vector<std::pair<LogLevel, std::string>> expected = {
        {LogLevel::Error, "TestCoinManager is nothing."},
        {LogLevel::Error, "TestUncheckedManager is nothing."},
        {LogLevel::Error, "TestCoinManager is nothing."}};
    EXPECT_EQ(w.log, expected);
}

TEST(SceneSingleton, FoundOnceAndKeptUntilDestroyed) {
    TestWorld w;
    GameObject* holder = GameObject::Create("Managers");
    // The component is added while its object is off, so the search passes over it. That miss is
    // not kept either, since the access after activation finds the component.
    holder->SetActive(false);
    auto* first = holder->AddComponent<TestUncheckedManager>();
    EXPECT_FALSE(TestUncheckedManager::ExistsInstance()) << "inactive components are not found";
    holder->SetActive(true);
    EXPECT_EQ(TestUncheckedManager::Instance(), first);

    // A second one, without the check: the kept instance does not change.
    auto* second = GameObject::Create("More")->AddComponent<TestUncheckedManager>();
    EXPECT_EQ(TestUncheckedManager::Instance(), first);
    // DestroyImmediate takes effect at once, so the very next access can find the second
    // component. Destroy below is deferred and needs a frame before the check.
    engine::DestroyImmediate(first);
    EXPECT_EQ(TestUncheckedManager::Instance(), second)
        << "destroying the instance makes the next access search";
    engine::Destroy(second->gameObject());
    w.Step(1);
    EXPECT_FALSE(TestUncheckedManager::ExistsInstance());
}

TEST(SceneSingleton, SecondCheckingComponentRemovesItself) {
    TestWorld w;
    GameObject* a = GameObject::Create("A");
    GameObject* b = GameObject::Create("B");
    auto* first = a->AddComponent<TestCoinManager>();
    auto* second = b->AddComponent<TestCoinManager>();
    // Awake runs inside AddComponent on an active object, so the flags can be read without running
    // a frame.
    EXPECT_TRUE(first->setUp);
    EXPECT_FALSE(second->setUp) << "set-up skipped";
    w.Step(1);
    EXPECT_EQ(b->GetComponent<TestCoinManager>(), nullptr) << "the component is gone";
    EXPECT_FALSE(b->IsDestroyed()) << "its object stays";
    EXPECT_EQ(TestCoinManager::Instance(), first);
    // The second component has already removed itself, so nothing is left to step in once the
    // first one's object is gone.
    engine::Destroy(a);
    w.Step(1);
    EXPECT_FALSE(TestCoinManager::ExistsInstance());
}

TEST(SceneSingleton, ObjectsBuiltTogetherKeepTheFirstInHierarchyOrder) {
    TestWorld w;
    // Both built inactive under one parent, then woken together as a loaded scene would be.
    GameObject* root = GameObject::Create("Root");
    // With the root off, no Awake runs until both children exist. Otherwise the first would wake
    // before the second was even built, and the order within the hierarchy would not be tested.
    root->SetActive(false);
    for (const char* name : {"First", "Second"}) {
        GameObject* go = GameObject::Create(name);
        go->transform()->SetParent(root->transform());
        go->AddComponent<TestCoinManager>();
    }
    root->SetActive(true);
    w.Step(1);
    EXPECT_EQ(TestCoinManager::Instance()->gameObject()->name(), "First");
    EXPECT_EQ(root->transform()->Find("Second")->gameObject()->GetComponent<TestCoinManager>(), nullptr);
}

TEST(Singleton, CreatedOnFirstAccessAndSurvivesSceneLoads) {
    TestWorld w;
    TestService* service = TestService::Instance();
    ASSERT_NE(service, nullptr);
    EXPECT_EQ(service->gameObject()->name(), "__TestService");
    EXPECT_EQ(service->gameObject()->scene(), w.world.PersistentScene());
    EXPECT_EQ(TestService::Instance(), service);
    // The repeated access has not made a second object.
    EXPECT_EQ(w.world.FindObjectsOfType<TestService>().size(), 1u);

    engine::DestroyImmediate(service->gameObject());
    // Destroying the created object does not end the service: the next access builds a new one
    // under the same name.
    TestService* again = TestService::Instance();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->gameObject()->name(), "__TestService");
}

TEST(Singleton, UsesOneAlreadyInTheScene) {
    TestWorld w;
    auto* placed = GameObject::Create("VxTools")->AddComponent<TestService>();
    EXPECT_EQ(TestService::Instance(), placed);
    EXPECT_EQ(w.world.Find("__TestService"), nullptr);
}

TEST(Singleton, EachWorldKeepsItsOwnInstance) {
    TestWorld w;
    TestService* outer = TestService::Instance();
    {
        // Building this world makes it the current one, and leaving the block makes the outer
        // world current again. The instance must follow that change both ways.
        engine::World inner;
        TestService* own = TestService::Instance();
        ASSERT_NE(own, nullptr);
        EXPECT_NE(own, outer) << "a world never hands out another world's object";
        EXPECT_EQ(inner.FindObjectOfType<TestService>(), own);
    }
    EXPECT_EQ(TestService::Instance(), outer) << "the first world's instance is still its own";
}

class Table : public ExcelTool::Singleton<Table> {
public:
    // The counter is atomic because the constructor may run on whichever thread comes first.
    static inline std::atomic<int> constructed{0};
    Table() { ++constructed; }
};

TEST(ExcelToolSingleton, OneInstanceEvenUnderConcurrentFirstAccess) {
    std::vector<Table*> seen(8);
    std::vector<std::thread> threads;
    // Each thread writes only its own slot of a vector sized beforehand, and i is captured by
    // value because the loop goes on changing it. The slots are read after every thread is joined.
    for (size_t i = 0; i < seen.size(); ++i) threads.emplace_back([&, i] { seen[i] = Table::Instance(); });
    for (auto& t : threads) t.join();
    EXPECT_EQ(Table::constructed.load(), 1);
    for (Table* t : seen) EXPECT_EQ(t, seen[0]);
    EXPECT_NE(seen[0], nullptr);
}

}  // namespace
