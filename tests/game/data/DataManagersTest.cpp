/*
 * Runs the two data loaders on content the tests write themselves: encrypted JSON sheets, read
 * into shared rows, and a plain CSV language table. SheetWorld points the resource lookup at its
 * own folder and clears the cache after each write, so a loader sees the latest text. The manager
 * looks for the export date when it is created but reads a sheet on request, so the date has to be
 * written first while a sheet may follow later.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/Resources.h"
#include "engine/host/BuildSettings.h"
#include "engine/host/Crypto.h"
#include "game/data/DataManager.h"
#include "game/data/Records.h"
#include "game/data/SpreadsheetDataManager.h"
#include "tests/support/TestWorld.h"

namespace {

// A test world whose only content is what the test writes into its data folder.
struct SheetWorld : engine::test::TestWorld {
    SheetWorld() { engine::Resources::SetRoots({dataDir}); }
    void Write(const std::string& path, const std::string& text) {
        std::filesystem::create_directories((dataDir / path).parent_path());
        // The temporary stream closes at the end of the statement, so the text is written out
        // before the cache is cleared. Without the clearing, a path loaded earlier could answer
        // with its old content.
        std::ofstream(dataDir / path) << text;
        engine::Resources::ClearCache();
    }
    void WriteSheet(const std::string& name, const std::string& json) {
        Write("Data/" + name + ".txt", engine::Crypto::Encrypt(json, engine::BuildSettings::CryptoKey()));
    }
    SpreadsheetDataManager* Manager() {
        return engine::GameObject::Create("Data")->AddComponent<SpreadsheetDataManager>();
    }
};

TEST(SpreadsheetData, ListsAreNewButRowsAreShared) {
    SheetWorld w;
    w.WriteSheet("DownloadDate", "2026-12-23");
    w.WriteSheet("StageData",
                 R"([{"id": 1, "stage": 1, "stageBlockIds": "1"}, {"id": 2, "stage": 3, "blockCount": 2}])");
    auto* m = w.Manager();
    EXPECT_EQ(m->DownloadDateString(), "2026-12-23");
    auto a = m->GetBaseDataList<StageData>("StageData");
    auto b = m->GetBaseDataList<StageData>("StageData");
    ASSERT_EQ(a.size(), 2u);
    EXPECT_EQ(a[0], b[0]) << "the same row objects";
    // Shortening one list must leave the other and the manager's own alone, while the row changed
    // through b below is the object they all share.
    a.erase(a.begin());
    EXPECT_EQ(b.size(), 2u);
    EXPECT_EQ(m->GetBaseDataList<StageData>("StageData").size(), 2u) << "the cache is untouched";
    b[1]->blockCount = 9;
    EXPECT_EQ(m->GetBaseDataList<StageData>("StageData")[1]->blockCount, 9)
        << "a change to a row is seen by all";
}

TEST(SpreadsheetData, BrokenSheetsFailAndAreNotCached) {
    SheetWorld w;
    auto* m = w.Manager();
    EXPECT_TRUE(w.LoggedContaining("DownloadDate")) << "a missing export date is logged, not fatal";
    EXPECT_THROW(m->GetBaseDataList<StageData>("StageData"), SheetError);
    // The same sheet goes from missing to unreadable to good under one manager. A remembered
    // failure would make the last request fail too.
    w.Write("Data/StageData.txt", "not encrypted at all");
    EXPECT_THROW(m->GetBaseDataList<StageData>("StageData"), SheetError);
    EXPECT_FALSE(m->ExistsDataList("StageData"));
    w.WriteSheet("StageData", R"([{"id": 1, "stage": 1, "blockCount": 2}])");
    EXPECT_EQ(m->GetBaseDataList<StageData>("StageData").size(), 1u) << "the next request tries again";
}

TEST(DataManagerTest, LanguageTableStopsAtTheFirstEmptyLine) {
    SheetWorld w;
    // Both kinds of line ending are accepted. The empty line after OK ends the table, so LATER
    // stays unread and two entries remain.
    w.Write("Datas/Language.csv",
            "ADError,Could not show the video.,视频无法播放。\r\nOK,OK,好的\n\nLATER,Later,稍后\n");
    DataManager table;
    table.LoadAllDatas();
    ASSERT_NE(table.Get_LanguageById("ADError"), nullptr);
    EXPECT_EQ(table.Get_LanguageById("ADError")->CN, "视频无法播放。");
    EXPECT_EQ(table.Get_LanguageById("OK")->EN, "OK");
    EXPECT_EQ(table.Get_LanguageById("LATER"), nullptr);
    EXPECT_EQ(table.LanguageDict.size(), 2u);
}

TEST(DataManagerTest, ALineEndingInAnEmptyFieldKeepsIt) {
    SheetWorld w;
    // The first line is data, not a header. Dropping the empty field after the last comma would
    // leave two fields, which counts as a bad line.
    w.Write("Datas/Language.csv", "ID,EN,\nBOTH,,\n");
    DataManager table;
    table.LoadAllDatas();
    ASSERT_NE(table.Get_LanguageById("ID"), nullptr);
    EXPECT_EQ(table.Get_LanguageById("ID")->EN, "EN");
    EXPECT_EQ(table.Get_LanguageById("ID")->CN, "");
    ASSERT_NE(table.Get_LanguageById("BOTH"), nullptr);
    EXPECT_EQ(table.Get_LanguageById("BOTH")->EN, "");
}

TEST(DataManagerTest, BadLinesAreReportedAndSkipped) {
    SheetWorld w;
    w.Write("Datas/Language.csv", "A,a,甲\nB,b\nA,again,再\nC,c,丙\n");
    DataManager table;
    table.LoadAllDatas();
    EXPECT_TRUE(w.LoggedContaining("line 2"));
    EXPECT_TRUE(w.LoggedContaining("line 3"));
    EXPECT_EQ(table.Get_LanguageById("A")->EN, "a") << "the first entry of a repeated id stays";
    EXPECT_NE(table.Get_LanguageById("C"), nullptr);
}

}  // namespace
