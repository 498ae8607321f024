// The best percentage of each stage, in a storage file of its own.
#include <gtest/gtest.h>

#include "game/data/GameDataManager.h"
#include "game/data/StageBest.h"
#include "tests/game/data/StorageTestWorld.h"

namespace {

TEST(StageBest, RisesOnlyWhenBeatenAndEachStageHasItsOwn) {
    StorageTestWorld w;
    EXPECT_EQ(StageBest::Load(3), std::nullopt) << "no file: no best yet";
    // Keep returns the best from before the call, not the one it leaves behind. Keeping 61 below
    // therefore still returns 40, and the 61 shows only in the later Load.
    EXPECT_EQ(StageBest::Keep(3, 40), std::nullopt) << "the best before the first";
    EXPECT_EQ(StageBest::Keep(3, 25), 40) << "a lower one";
    EXPECT_EQ(StageBest::Keep(3, 40), 40) << "an equal one";
    EXPECT_EQ(StageBest::Keep(3, 61), 40);
    EXPECT_EQ(StageBest::Keep(4, 10), std::nullopt) << "another stage";
    MelvraStorageManager::Reset();  // as the next run reads it
    EXPECT_EQ(StageBest::Load(3), 61);
    EXPECT_EQ(StageBest::Load(4), 10);
    EXPECT_FALSE(std::filesystem::exists(w.PathOf("Main_Data"))) << "the save record is not touched";
}

TEST(StageBest, ABrokenFileOrEntryReadsAsNoBestAndIsMendedByTheNextBest) {
    // An entry's data is itself a JSON text holding a one-element list, hence the escaped quotes
    // inside the outer JSON.
    const std::string stage3 = R"({"tag":"Stage3","data":"{\"target\":[52]}"})";
    struct Case {
        const char* what;
        std::string text;
        std::optional<int> best3;  // stage 3's best as read
    } cases[] = {
        {"not JSON", "{\"target\":[{\"tag\"", std::nullopt},
        {"empty", "", std::nullopt},
        {"a text where a number belongs", R"({"target":[{"tag":"Stage3","data":"{\"target\":[\"lots\"]}"}]})",
         std::nullopt},
        {"a good entry beside a bad one",
         R"({"target":[{"tag":"Stage4","data":"{\"target\":[\"x\"]}"},)" + stage3 + "]}", 52},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StorageTestWorld w;
        w.Write("Best_Data", c.text);
        // Stage 4 has no readable best in any case: it is absent or its entry is bad. In the last
        // case that bad entry does not cost stage 3 its 52.
        EXPECT_EQ(StageBest::Load(4), std::nullopt);
        EXPECT_EQ(StageBest::Load(3), c.best3);
        // The broken entry counts as no best, so 30 is kept as a first one.
        EXPECT_EQ(StageBest::Keep(4, 30), std::nullopt);
        // Forces the file to be read again, which shows that the stored text was mended and not
        // just the copy in memory.
        MelvraStorageManager::Reset();
        EXPECT_EQ(StageBest::Load(4), 30) << "kept after the broken one";
    }
}

}  // namespace
