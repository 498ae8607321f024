/*
 * Checks a cache in memory that maps tags to values of any type. The calls are static but work on
 * the cache of the current engine::World, which the fixture holds. A value must be read as the
 * type it was saved as; null is the exception and reads as any type that can be empty.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "engine/core/World.h"
#include "game/data/LocalCacheManager.h"

namespace {

// The cache is the world's: each test's world starts with an empty one.
struct LocalCache : testing::Test {
    // GoogleTest builds a new fixture for each test, so tags saved by one test are not seen by the
    // next.
    engine::World world;
};

TEST_F(LocalCache, DefaultFormGivesTheDefaultOnlyForAnAbsentTag) {
    EXPECT_EQ(LocalCacheManager::Load("Count", 5), 5);
    LocalCacheManager::Save("Count", 7);
    EXPECT_EQ(LocalCacheManager::Load("Count", 5), 7);
    LocalCacheManager::Save("Count", 9);
    EXPECT_EQ(LocalCacheManager::Load<int>("Count"), 9) << "saving again replaces";
}

TEST_F(LocalCache, RemoveReportsWhetherTheTagWasThere) {
    EXPECT_FALSE(LocalCacheManager::Remove("FirstPlay"));
    LocalCacheManager::Save("FirstPlay", true);
    EXPECT_TRUE(LocalCacheManager::Exists("FirstPlay"));
    EXPECT_TRUE(LocalCacheManager::Remove("FirstPlay"));
    EXPECT_FALSE(LocalCacheManager::Exists("FirstPlay"));
    LocalCacheManager::Save("A", 1);
    LocalCacheManager::Save("B", 2);
    LocalCacheManager::Clear();
    EXPECT_FALSE(LocalCacheManager::Exists("A") || LocalCacheManager::Exists("B"));
}

TEST_F(LocalCache, AnAbsentTagOrAnotherTypeIsAnError) {
    EXPECT_THROW(LocalCacheManager::Load<int>("Missing"), LocalCacheError);
    LocalCacheManager::Save("Rate", 1.5f);
    // Types must match exactly: a stored float is not widened to double. Nor does the default in
    // the next check hide the mismatch, because the tag exists.
    EXPECT_THROW(LocalCacheManager::Load<double>("Rate"), LocalCacheError);
    EXPECT_THROW(LocalCacheManager::Load<int>("Rate", 0), LocalCacheError)
        << "the default is for absence only";
    LocalCacheManager::Save("Null", nullptr);
    EXPECT_THROW(LocalCacheManager::Load<int>("Null"), LocalCacheError) << "a value type cannot be null";
}

TEST_F(LocalCache, CallbacksAndSharedObjectsComeBackAsTheSameThing) {
    int calls = 0;
    // The lambda is wrapped in std::function before saving, since the load below has to name the
    // stored type.
    LocalCacheManager::Save("YesCallback", std::function<void()>([&] { ++calls; }));
    auto shared = std::make_shared<std::string>("avatar");
    LocalCacheManager::Save("Avatar", shared);
    LocalCacheManager::Load<std::function<void()>>("YesCallback")();
    EXPECT_EQ(calls, 1);
    // Comparing the shared pointers checks identity: the cache hands back the same object, not a
    // copy of the string.
    EXPECT_EQ(LocalCacheManager::Load<std::shared_ptr<std::string>>("Avatar"), shared);
    LocalCacheManager::Save("Title", "Hello");
    EXPECT_EQ(LocalCacheManager::Load<std::string>("Title"), "Hello") << "a text literal is kept as text";
}

TEST_F(LocalCache, NullEntriesReadAsEmptyReferences) {
    LocalCacheManager::Save("NoCallback", nullptr);
    // An untyped null has no type to match, so the same entry reads as an empty function and as an
    // empty shared pointer.
    EXPECT_FALSE(LocalCacheManager::Load<std::function<void()>>("NoCallback"));
    EXPECT_EQ(LocalCacheManager::Load<std::shared_ptr<int>>("NoCallback"), nullptr);
    LocalCacheManager::Save("Empty", std::shared_ptr<int>());
    EXPECT_EQ(LocalCacheManager::Load<std::shared_ptr<int>>("Empty"), nullptr);
}

}  // namespace
