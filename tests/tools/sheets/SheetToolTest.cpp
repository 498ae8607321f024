/*
 * Checks the tool that turns a folder of JSON sheets into encrypted data files. It is tested at
 * three depths: CheckSheet on a single sheet, StageBlockRules::CheckEveryStage on stages and
 * blocks together, and EncryptFolder on a whole folder. Problems arrive as SheetError, whose text
 * must name the sheet, the row counted from 1 and the field, so the tests compare parts of that
 * text. The folder tests also make sure that a refused build leaves no output behind.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/Resources.h"
#include "engine/host/Crypto.h"
#include "game/data/JsonHelper.h"
#include "game/data/Records.h"
#include "game/data/SheetRecord.h"
#include "game/data/StageBlockRules.h"
#include "tests/support/TestWorld.h"
#include "tools/sheets/SheetBuild.h"

namespace {

const std::string kKey = "0123456789abcdef";

// The temporary stream is closed at the end of the statement, so the file is complete when the
// tool reads it.
void Write(const std::filesystem::path& p, const std::string& text) {
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p) << text;
}

TEST(SheetTool, EncryptsEverySheetThatChecksOut) {
    engine::test::TestWorld w;
    auto src = w.dataDir / "sheets";
    auto out = w.dataDir / "Data";
    // Block 1 may be followed by block 2 alone, and block 2 cannot be drawn freely as it lacks
    // isChooseable. Three random blocks from stage 5 on therefore still work out, as 1, 2, 1.
    Write(src / "StageBlockData.json",
          R"([{"id": 1, "beginStage": 1, "endStage": -1, "ratio": 1, "isChooseable": true, "whiteList": "2"},
                                           {"id": 2, "beginStage": 1, "endStage": -1, "ratio": 1}])");
    Write(src / "StageData.json",
          R"([{"id": 1, "stage": 1, "stageBlockIds": "1,2"}, {"id": 2, "stage": 5, "blockCount": 3}])");
    Write(src / "DownloadDate.txt", "2026-12-23\n");
    sheets::EncryptFolder(src, out, kKey);
    // Decrypting has to give back the source text exactly, so the sheet is not reformatted on the
    // way.
    EXPECT_EQ(engine::Crypto::Decrypt(engine::Resources::ReadFile(out / "StageData.txt"), kKey),
              engine::Resources::ReadFile(src / "StageData.json"));
    // The source ends in a newline and the expected text does not: the line end of the date file
    // is dropped.
    EXPECT_EQ(sheets::Decrypt(out / "DownloadDate.txt", kKey), "2026-12-23");
}

TEST(SheetTool, ProblemsNameTheSheetRowAndField) {
    struct Case {
        const char* sheet;
        const char* json;
        const char* message;
    };
    // Messages are matched as parts. Some stop right after the field name, which pins the place of
    // the problem and leaves the rest of the wording free.
    const Case cases[] = {
        {"StageData", R"([{"id": 1, "stage": 1, "blockCount": "four"}])",
         "sheet StageData, row 1, field blockCount: expected a whole number"},
        {"StageData", R"([{"id": 1, "stage": 1, "blockCount": 2}, {"id": 1, "stage": 2, "blockCount": 2}])",
         "sheet StageData, row 2, field id: id 1 is already used by row 1"},
        {"StageData", R"([{"id": 1, "stage": 1, "stageBlockIds": "1,,2"}])",
         "sheet StageData, row 1, field stageBlockIds:"},
        {"StageData", R"([{"id": 1, "stage": 1, "stageBlockIds": "1,9"}])",
         "sheet StageData, row 1, field stageBlockIds: no stage block with id 9"},
        {"StageData", R"([{"id": 1, "stage": 1}])", "sheet StageData, row 1, field blockCount: a row needs"},
        {"StageBlockData", R"([{"id": 1}, {"id": 2, "whiteList": ""}])",
         "sheet StageBlockData, row 2, field whiteList:"},
        {"LangEnglishData", R"([{"id": 1, "word": "a"}, {"id": 2, "word": 3}])",
         "sheet LangEnglishData, row 2, field word: expected text"},
        {"Nonsense", R"([])", "sheet Nonsense: not a sheet the game knows"},
        {"AvatarData", R"([{"id": 1},)", "sheet AvatarData: not a valid JSON array"},
    };
    for (const Case& c : cases) {
        // Stays empty when nothing is thrown, so a sheet that wrongly passes fails the comparison
        // below.
        std::string message;
        try {
            // The last argument is the set of known stage block ids. That is why "1,9" is refused
            // for its 9 without a block sheet being read.
            sheets::CheckSheet(c.sheet, c.json, {1, 2});
        } catch (const SheetError& e) {
            message = e.what();
        }
        EXPECT_NE(message.find(c.message), std::string::npos) << "got: " << message;
    }
}

// The block graph of every stage: each pick after each block that can come before it must find
// something to draw. A small sheet whose gauntlet (block 3, two places long) must be followed by
// a breather (block 4) that only exists from stage 20 on.
TEST(SheetTool, EveryPickOfEveryStageFindsABlockToDraw) {
    // Block 2 has a ratio of 0, so it is never a candidate even though it is chooseable. Block 4
    // is not chooseable and can be drawn just through the whitelist of block 3.
    const std::string blocks = R"([
        {"id": 1, "beginStage": 1, "endStage": -1, "ratio": 1, "isChooseable": true},
        {"id": 2, "beginStage": 1, "endStage": -1, "ratio": 0, "isChooseable": true},
        {"id": 3, "beginStage": 10, "endStage": -1, "ratio": 1, "isChooseable": true, "length": 2, "whiteList": "4"},
        {"id": 4, "beginStage": 20, "endStage": -1, "ratio": 1, "isChooseable": false}
    ])";
    // Returns the error text, or "" when the check passes.
    auto check = [&](const std::string& stages, const std::string& blockSheet) {
        std::string message;
        try {
            StageBlockRules::CheckEveryStage(
                JsonHelper::JsonToArray<StageData>(stages, "StageData"),
                JsonHelper::JsonToArray<StageBlockData>(blockSheet, "StageBlockData"));
        } catch (const SheetError& e) {
            message = e.what();
        }
        return message;
    };
    struct Case {
        const char* what;
        const char* stages;
        const char* message;  // empty: every stage builds
    };
    // In the first row block 3 can be drawn from stage 10, and just block 4 may follow it, which
    // begins at 20: stages 10 to 19 are stuck. With a blockCount of 1, block 3 with its length of
    // 2 does not fit, so that row passes. The fixed layout may name block 4 before stage 20,
    // because nothing is drawn there. In the fourth row the last entry holds from stage 15 on, so
    // the error covers 15 to 19.
    const Case cases[] = {
        {"stages 10 to 19 reach the gauntlet without its breather",
         R"([{"id": 1, "stage": 1, "blockCount": 3}])",
         "stages 10 to 19 (StageData row 1): block 2 of 3, after block 3 (whitelist \"4\"), has no candidate "
         "with a positive ratio that fits its room of 2"},
        {"one block never leaves room for the gauntlet", R"([{"id": 1, "stage": 1, "blockCount": 1}])", ""},
        {"fixed layouts up to stage 19, random ones after it",
         R"([{"id": 1, "stage": 1, "stageBlockIds": "1,3,4"}, {"id": 2, "stage": 20, "blockCount": 4}])", ""},
        {"the last row applies past its number, so the check reaches every later stage",
         R"([{"id": 1, "stage": 1, "blockCount": 1}, {"id": 2, "stage": 15, "blockCount": 2}])",
         "stages 15 to 19 (StageData row 2): block 2 of 2, after block 3"},
        {"the first row starts after stage 1", R"([{"id": 1, "stage": 3, "blockCount": 1}])",
         "sheet StageData, row 1, field stage: the first row applies from stage 3"},
        {"rows out of order",
         R"([{"id": 1, "stage": 1, "blockCount": 1}, {"id": 2, "stage": 1, "blockCount": 2}])",
         "sheet StageData, row 2, field stage: stage 1 is not above row 1's stage 1"},
    };
    for (const Case& c : cases) {
        std::string message = check(c.stages, blocks);
        // An empty expectation needs its own comparison: find("") succeeds on any text, so an
        // unexpected error would go unnoticed.
        if (std::string(c.message).empty())
            EXPECT_EQ(message, "") << c.what;
        else
            EXPECT_NE(message.find(c.message), std::string::npos) << c.what << ", got: " << message;
    }
    // A stage whose only chooseable weight is zero is a dead end from its first block on.
    EXPECT_NE(
        check(R"([{"id": 1, "stage": 1, "blockCount": 2}])",
              R"([{"id": 2, "beginStage": 1, "endStage": -1, "ratio": 0, "isChooseable": true}])")
            .find("stage 1 and every stage after it (StageData row 1): block 1 of 2, as the first block"),
        std::string::npos);
}

// The folder build runs the check too, and a negative weight is refused at its row.
TEST(SheetTool, TheBuildRefusesADeadEndAndANegativeWeight) {
    engine::test::TestWorld w;
    auto src = w.dataDir / "sheets";
    // Much like the sheet that passes above, but block 2 has a beginStage of 0 and no endStage,
    // which keeps it from being a candidate. Block 1 allows no other follower, so the second pick
    // comes up empty.
    Write(src / "StageBlockData.json",
          R"([{"id": 1, "beginStage": 1, "endStage": -1, "ratio": 1, "isChooseable": true, "whiteList": "2"},
                                           {"id": 2, "beginStage": 0, "ratio": 1}])");
    Write(src / "StageData.json", R"([{"id": 1, "stage": 1, "blockCount": 2}])");
    try {
        sheets::EncryptFolder(src, w.dataDir / "Data", kKey);
        // Reached when nothing was thrown. FAIL also leaves the test, so the checks below do not
        // run on a build that wrongly succeeded.
        FAIL() << "block 2 is never a candidate, so nothing may follow block 1";
    } catch (const SheetError& e) {
        EXPECT_NE(std::string(e.what()).find("block 2 of 2, after block 1 (whitelist \"2\")"),
                  std::string::npos)
            << e.what();
    }
    // The stage check has to come before any writing, so the output file must not exist.
    EXPECT_FALSE(std::filesystem::exists(w.dataDir / "Data" / "StageData.txt"));

    std::string message;
    try {
        // Row 1 has a valid weight, so the error must point at row 2 and not just at the sheet.
        sheets::CheckSheet("StageBlockData", R"([{"id": 1, "ratio": 1}, {"id": 2, "ratio": -2}])", {1, 2});
    } catch (const SheetError& e) {
        message = e.what();
    }
    EXPECT_NE(message.find("sheet StageBlockData, row 2, field ratio: a weight cannot be negative"),
              std::string::npos)
        << message;
}

// The pictures lie in the content folder around the sheets: here Stage/Sky.svg beside sheets/.
TEST(SheetTool, ABackgroundRowNamingAMissingPictureIsNamedWithItsField) {
    engine::test::TestWorld w;
    auto src = w.dataDir / "sheets";
    Write(w.dataDir / "Stage" / "Sky.svg", "<svg/>");
    // An empty file is enough, as the check asks whether the picture exists and not what is in it.
    // The sheet gives names without an extension, and both .svg and .png are found.
    Write(w.dataDir / "Stage" / "Hills.png", "");
    // Row 2 repeats a sky that exists, so farFields is the one field that can be at fault.
    Write(src / "BackgroundData.json",
          R"([{"id": 1, "backgroundColor": "#8FD3FF", "sky": "Stage/Sky", "farHills": "Stage/Hills"},
                                            {"id": 2, "backgroundColor": "#8FD3FF", "sky": "Stage/Sky", "farFields": "Stage/Fields"}])");
    std::string message;
    try {
        sheets::EncryptFolder(src, w.dataDir / "Data", kKey);
    } catch (const SheetError& e) {
        message = e.what();
    }
    EXPECT_NE(message.find("sheet BackgroundData, row 2, field farFields: no picture Stage/Fields"),
              std::string::npos)
        << "row 1's pictures are there, row 2's fields are not: " << message;
    EXPECT_FALSE(std::filesystem::exists(w.dataDir / "Data" / "BackgroundData.txt"));
}

TEST(SheetTool, ABrokenSheetWritesNothing) {
    engine::test::TestWorld w;
    auto src = w.dataDir / "sheets";
    auto out = w.dataDir / "Data";
    // This sheet is valid on its own. The test looks for its output, because a missing file here
    // shows that one bad sheet stops the whole build and not just itself.
    Write(src / "BackgroundData.json", R"([{"id": 1, "backgroundColor": "#8FD3FF"}])");
    Write(src / "StageData.json", R"([{"id": "x"}])");
    EXPECT_THROW(sheets::EncryptFolder(src, out, kKey), SheetError);
    EXPECT_FALSE(std::filesystem::exists(out / "BackgroundData.txt"));
}

}  // namespace
