/*
 * Plants a main copy, a backup copy and settings in a data directory, damages one part, and checks
 * the text that SaveReport gives about them. The main copy lies in a storage file and the backup
 * in the preferences file, so either can be spoilt while the other stays readable. Each damaged
 * case runs Prepare, its spoil function, Relaunch and then Report, in that order, so that the
 * report meets the files as a new run would. Reports are matched by parts of their text, because
 * paths and error details vary.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <map>
#include <sstream>

#include "game/data/SaveReport.h"
#include "tests/game/data/SaveTestWorld.h"

namespace {

bool Has(const std::string& report, const std::string& part) {
    return report.find(part) != std::string::npos;
}

// Every file below the folder with its contents, to show that a report changed nothing.
std::map<std::string, std::string> Snapshot(const std::filesystem::path& dir) {
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(dir)) {
        std::ifstream in(entry.path(), std::ios::binary);
        std::stringstream text;
        // A folder gets an entry with empty text, so a folder that a report created would show up
        // in the comparison too.
        if (entry.is_regular_file()) text << in.rdbuf();
        files[entry.path().string()] = text.str();
    }
    return files;
}

// A data directory as the game leaves it: the main copy at one stage, the backup at another,
// and a few settings.
void Prepare(SaveTestWorld& w, int mainStage, int backupStage) {
    // The coins, 100 here and 200 in the backup, tell the two copies apart in a report. The store
    // helpers are static and write to the current world's storage, so w itself is not used.
    SaveTestWorld::StoreMain(StageXml(mainStage, 100));
    SaveTestWorld::StoreBackup(StageXml(backupStage, 200));
    // One setting each of bool, float and int, so the JSON in the report has to show three kinds
    // of value.
    MelvraStorageManager::Save(MelvraStorageFilename::Settings_Data, "EnabledBGM", false);
    MelvraStorageManager::Save(MelvraStorageFilename::Settings_Data, "VolumeSE", 0.25f);
    MelvraStorageManager::Save(MelvraStorageFilename::Settings_Data, "LanguageDataType", 2);
    // Drops what the saves left in memory, so what follows reads the files.
    SaveTestWorld::Relaunch();
    (void)w;
}

TEST(SaveReport, GoodCopiesAreShownAsXmlWithTheSettingsAsJson) {
    SaveTestWorld w;
    Prepare(w, 7, 9);
    // Taken after Prepare has written its files and before the report, so a difference can only
    // come from the report.
    auto before = Snapshot(w.dataDir);
    std::string report = SaveReport::Report(w.dataDir);
    EXPECT_TRUE(Has(report, "Main copy (entry \"GameData\" of storage file " +
                                w.PathOf("Main_Data").string() + "): stage 7\n<GameData"))
        << report;
    // Data5 is the stage and Data6 the coins. StageXml writes them on one line, so the line breaks
    // and indents come from the report.
    EXPECT_TRUE(Has(report, "  <Data5>7</Data5>\n  <Data6>100</Data6>\n")) << report;
    EXPECT_TRUE(Has(report, "Backup copy (preference \"Main_Data?tag=GameData\"")) << report;
    EXPECT_TRUE(Has(report, "): stage 9\n")) << report;
    EXPECT_TRUE(Has(report, "  <Data6>200</Data6>\n")) << report;
    // Both copies are readable here, and the one at stage 9 is taken over the one at stage 7.
    EXPECT_TRUE(Has(report, "The game loads the backup copy\n")) << report;
    EXPECT_TRUE(
        Has(report, "{\n  \"EnabledBGM\": false,\n  \"VolumeSE\": 0.25,\n  \"LanguageDataType\": 2\n}"))
        << report;
    EXPECT_EQ(Snapshot(w.dataDir), before) << "a report writes nothing";
}

TEST(SaveReport, AnUnreadableCopyIsNamedWithItsReasonAndTheOtherIsStillShown) {
    // Each case starts from a main copy at stage 7 and a backup at stage 9. The leading "): " in
    // the expected parts closes the bracket that holds the copy's place, which ties a state to the
    // right kind of line.
    struct Case {
        const char* what;
        std::function<void(SaveTestWorld&)> spoil;
        std::string reported;
        std::string shown;  // the copy that is still shown
        std::string loads;
    } cases[] = {
        {"main file torn", [](SaveTestWorld& w) { w.Write("Main_Data", "{\"target\":[{\"ta"); },
         "Main_Data.melvra): damaged: ", "): stage 9\n", "the backup copy"},
        {"main under another key",
         [](SaveTestWorld&) {
             // The storage entry itself is well formed, but its text is encrypted with a key other
             // than the build's, so the failure comes at decryption.
             MelvraStorageManager::Save(MelvraStorageFilename::Main_Data, Const::GameDataTag,
                                        engine::Crypto::Encrypt(StageXml(3), "0123456789abcdef"));
         },
         "): cannot be decrypted: ", "): stage 9\n", "the backup copy"},
        {"main not a record",
         [](SaveTestWorld&) {
             // This one decrypts, as Seal uses the build's key, and fails a step later because its
             // root is not GameData. It is therefore "damaged" and not "cannot be decrypted".
             MelvraStorageManager::Save(MelvraStorageFilename::Main_Data, Const::GameDataTag,
                                        SaveTestWorld::Seal("<Data5>3</Data5>"));
         },
         "): damaged: save record root is <Data5>", "): stage 9\n", "the backup copy"},
        {"backup not encrypted",
         [](SaveTestWorld&) {
             // Stored without Seal, so the text never was encrypted.
             MelvraStorageManager::SaveBackup(MelvraStorageFilename::Main_Data, Const::GameDataTag,
                                              "plain text");
         },
         "): cannot be decrypted: ", "): stage 7\n", "the main copy"},
        {"preferences file torn",
         [](SaveTestWorld&) { std::ofstream(engine::PlayerPrefs::FilePath()) << "{\"Main"; },
         "prefs.json): damaged: ", "): stage 7\n", "the main copy"},
        {"backup missing",
         [](SaveTestWorld&) {
             // Save carries the deletion to disk before Relaunch reads the preferences again.
             engine::PlayerPrefs::DeleteAll();
             engine::PlayerPrefs::Save();
         },
         "prefs.json): missing\n", "): stage 7\n", "the main copy"},
        {"main entry missing",
         [](SaveTestWorld&) {
             // Takes out the one entry, which the report tells apart from a file that is not
             // there.
             MelvraStorageManager::Remove(MelvraStorageFilename::Main_Data, Const::GameDataTag);
         },
         "): missing (the file has no such entry)\n", "): stage 9\n", "the backup copy"},
        {"main without a stage and no backup",
         [](SaveTestWorld&) {
             // A record without Data5 is still a readable record: it shows as stage 0 and is the
             // copy that is loaded. In this case the "shown" part holds the line about the missing
             // backup instead.
             SaveTestWorld::StoreMain(RecordXml("<Data6>5</Data6>"));
             engine::PlayerPrefs::DeleteAll();
             engine::PlayerPrefs::Save();
         },
         "): stage 0\n", "prefs.json): missing\n", "the main copy"},
        {"settings torn", [](SaveTestWorld& w) { w.Write("Settings_Data", "[1,"); },
         "Settings_Data.melvra): damaged (every setting takes its default): ", "): stage 9\n",
         "the backup copy"},
    };
    for (const Case& c : cases) {
        // A new world for each case, so the damage of one does not reach the next.
        SaveTestWorld w;
        Prepare(w, 7, 9);
        c.spoil(w);
        // Must come after the damage and before the report, or values still in memory could hide
        // what was done to the files.
        SaveTestWorld::Relaunch();
        std::string report = SaveReport::Report(w.dataDir);
        EXPECT_TRUE(Has(report, c.reported)) << c.what << "\n" << report;
        EXPECT_TRUE(Has(report, c.shown)) << c.what << "\n" << report;
        EXPECT_TRUE(Has(report, "The game loads " + c.loads + "\n")) << c.what << "\n" << report;
    }
}

TEST(SaveReport, AMissingDirectoryIsReportedAndNotCreated) {
    SaveTestWorld w;
    // Only the path is formed; the directory is never made, and the last check shows that the
    // report did not make it either.
    auto missing = w.dataDir / "never-played";
    std::string report = SaveReport::Report(missing);
    EXPECT_TRUE(Has(report, "(does not exist)")) << report;
    EXPECT_TRUE(Has(report, "Main copy (entry \"GameData\" of storage file " +
                                (missing / "Main_Data.melvra").string() + "): missing\n"))
        << report;
    EXPECT_TRUE(Has(report, "prefs.json): missing\n")) << report;
    // With neither copy present the game starts afresh, and the report says so instead of failing.
    EXPECT_TRUE(Has(report, "The game loads a new record\n")) << report;
    EXPECT_TRUE(Has(report, "Settings_Data.melvra): missing (every setting takes its default)\n")) << report;
    EXPECT_FALSE(std::filesystem::exists(missing));
}

}  // namespace
