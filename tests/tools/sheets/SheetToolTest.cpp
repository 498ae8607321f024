#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/Resources.h"
#include "engine/host/Crypto.h"
#include "game/data/SheetRecord.h"
#include "tests/support/TestWorld.h"
#include "tools/sheets/SheetBuild.h"

namespace {

const std::string kKey = "0123456789abcdef";

void Write(const std::filesystem::path& p, const std::string& text) {
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p) << text;
}

TEST(SheetTool, EncryptsEverySheetThatChecksOut) {
    engine::test::TestWorld w;
    auto src = w.dataDir / "sheets";
    auto out = w.dataDir / "Data";
    Write(src / "StageBlockData.json", R"([{"id": 1, "whiteList": "2"}, {"id": 2}])");
    Write(src / "StageData.json", R"([{"id": 1, "stage": 1, "stageBlockIds": "1,2"}, {"id": 2, "stage": 5, "blockCount": 3}])");
    Write(src / "DownloadDate.txt", "2026-12-23\n");
    sheets::EncryptFolder(src, out, kKey);
    EXPECT_EQ(engine::Crypto::Decrypt(engine::Resources::ReadFile(out / "StageData.txt"), kKey),
              engine::Resources::ReadFile(src / "StageData.json"));
    EXPECT_EQ(sheets::Decrypt(out / "DownloadDate.txt", kKey), "2026-12-23");
}

TEST(SheetTool, ProblemsNameTheSheetRowAndField) {
    struct Case {
        const char* sheet;
        const char* json;
        const char* message;
    };
    const Case cases[] = {
        {"StageData", R"([{"id": 1, "stage": 1, "blockCount": "four"}])", "sheet StageData, row 1, field blockCount: expected a whole number"},
        {"StageData", R"([{"id": 1, "stage": 1, "blockCount": 2}, {"id": 1, "stage": 2, "blockCount": 2}])",
         "sheet StageData, row 2, field id: id 1 is already used by row 1"},
        {"StageData", R"([{"id": 1, "stage": 1, "stageBlockIds": "1,,2"}])", "sheet StageData, row 1, field stageBlockIds:"},
        {"StageData", R"([{"id": 1, "stage": 1, "stageBlockIds": "1,9"}])", "sheet StageData, row 1, field stageBlockIds: no stage block with id 9"},
        {"StageData", R"([{"id": 1, "stage": 1}])", "sheet StageData, row 1, field blockCount: a row needs"},
        {"StageBlockData", R"([{"id": 1}, {"id": 2, "whiteList": ""}])", "sheet StageBlockData, row 2, field whiteList:"},
        {"LangEnglishData", R"([{"id": 1, "word": "a"}, {"id": 2, "word": 3}])", "sheet LangEnglishData, row 2, field word: expected text"},
        {"Nonsense", R"([])", "sheet Nonsense: not a sheet the game knows"},
        {"AvatarData", R"([{"id": 1},)", "sheet AvatarData: not a valid JSON array"},
    };
    for (const Case& c : cases) {
        std::string message;
        try {
            sheets::CheckSheet(c.sheet, c.json, {1, 2});
        } catch (const SheetError& e) {
            message = e.what();
        }
        EXPECT_NE(message.find(c.message), std::string::npos) << "got: " << message;
    }
}

TEST(SheetTool, ABrokenSheetWritesNothing) {
    engine::test::TestWorld w;
    auto src = w.dataDir / "sheets";
    auto out = w.dataDir / "Data";
    Write(src / "BackgroundData.json", R"([{"id": 1, "backgroundColor": "#8FD3FF"}])");
    Write(src / "StageData.json", R"([{"id": "x"}])");
    EXPECT_THROW(sheets::EncryptFolder(src, out, kKey), SheetError);
    EXPECT_FALSE(std::filesystem::exists(out / "BackgroundData.txt"));
}

}  // namespace
