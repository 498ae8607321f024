/*
 * Takes the save record through whole launches: a test changes the record or plants stored text,
 * relaunches to drop what is in memory, and reads the record again, which loads it on first use.
 * The record is stored twice as the same encrypted XML, in a main file and in the preferences. A
 * load takes the copy with the higher stage and passes over damaged ones, and a save writes both.
 * The loaded record and the alert handler are shared by all tests, so a new world starts with
 * nothing loaded and a changed handler is put back.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "game/data/DateTimeBinary.h"
#include "tests/game/data/SaveTestWorld.h"

namespace {

using File = MelvraStorageFilename;

// The first call in a run loads the record and later calls return the same one. Tests call it
// again after a relaunch and do not hold a reference across it.
GameData& Record() { return GameDataManager::GameData(); }

TEST(GameDataManager, FirstLaunchMakesANewRecordAndWritesNothing) {
    SaveTestWorld w;
    // Asking whether a record is stored must not load one, so both questions come before the first
    // use of the record.
    EXPECT_FALSE(GameDataManager::ExistsGameData());
    EXPECT_FALSE(GameDataManager::IsLoaded());
    GameData& d = Record();
    EXPECT_TRUE(GameDataManager::IsLoaded());
    EXPECT_EQ(d.stage, 1);
    EXPECT_EQ(d.coin, 0);
    EXPECT_EQ(d.avatarId, 1);
    EXPECT_EQ(d.avatarIdList, (std::vector<int32_t>{1}));
    EXPECT_TRUE(d.newAvatarIdList.empty());
    EXPECT_EQ(d.lastAdRewardTimeList, (std::vector<int64_t>{0, 0, 0}));
    EXPECT_EQ(d.beginPlayTime, DateTimeBinary::ToBinary(w.now));
    EXPECT_EQ(d.lastPlayTime, DateTimeBinary::ToBinary(w.now));
    EXPECT_EQ(d.lastPlayedVersion, engine::Host::AppVersion());
    EXPECT_EQ(&Record(), &d) << "one record for the run";
    EXPECT_FALSE(GameDataManager::ExistsGameData());
    EXPECT_TRUE(std::filesystem::is_empty(w.dataDir));
}

TEST(GameDataManager, SavedRecordLoadsInTheNextRunWithItsLists) {
    SaveTestWorld w;
    Record().stage = 14;
    Record().coin = 320;
    Record().avatarIdList = {1, 6, 2};
    Record().newAvatarIdList = {2};
    // This value is too large for 32 bits, so a list stored with narrower numbers could not return
    // it. The unsorted avatar ids likewise show that order survives.
    Record().lastAdRewardTimeList[1] = 5250142706427387904;
    GameDataManager::SaveGameData();
    EXPECT_TRUE(GameDataManager::ExistsGameData());

    SaveTestWorld::Relaunch();
    EXPECT_EQ(Record().stage, 14);
    EXPECT_EQ(Record().coin, 320);
    EXPECT_EQ(Record().avatarIdList, (std::vector<int32_t>{1, 6, 2}));
    EXPECT_EQ(Record().newAvatarIdList, (std::vector<int32_t>{2}));
    EXPECT_EQ(Record().lastAdRewardTimeList, (std::vector<int64_t>{0, 5250142706427387904, 0}));
}

TEST(GameDataManager, StoredCopiesAreEncryptedAndTheSameText) {
    SaveTestWorld w;
    Record().stage = 3;
    GameDataManager::SaveGameData();
    std::string file = w.Read("Main_Data");
    EXPECT_EQ(file.find("Data5"), std::string::npos);
    EXPECT_EQ(file.find("GameData xmlns"), std::string::npos);
    // Encrypting the same record twice gives different texts, as the last check shows, so equal
    // copies mean that a save encrypts once and stores the result in both places.
    EXPECT_EQ(SaveTestWorld::StoredMain(), SaveTestWorld::StoredBackup());
    EXPECT_EQ(SaveTestWorld::Open(SaveTestWorld::StoredBackup()).stage, 3);
    EXPECT_NE(GameDataManager::GetGameDataString(), GameDataManager::GetGameDataString())
        << "a fresh vector each time";
}

TEST(GameDataManager, StoredListsAreRepairedOnLoad) {
    const std::string arrays = " xmlns:a=\"" + GameDataXml::ArraysNamespace + "\"";
    struct Case {
        const char* what;
        std::string elements;
        std::vector<int32_t> owned;
        std::vector<int64_t> times;
    } cases[] = {
        {"empty Data8", "<Data5>4</Data5><Data8" + arrays + "/>", {1}, {0, 0, 0}},
        {"one-entry Data12",
         "<Data5>4</Data5><Data12" + arrays + "><a:long>99</a:long></Data12>",
         {1},
         {99, 0, 0}},
        {"nil arrays", "<Data5>4</Data5><Data8 i:nil=\"true\"/><Data12 i:nil=\"true\"/>", {1}, {0, 0, 0}},
        {"owned kept",
         "<Data5>4</Data5><Data8" + arrays + "><a:int>7</a:int><a:int>1</a:int></Data8>",
         {7, 1},
         {0, 0, 0}},
    };
    // An owned list that is empty or nil becomes {1}, while {7, 1} is kept in its order. A short
    // time list keeps what it has and is filled up with zeros, so 99 alone becomes {99, 0, 0}.
    for (const Case& c : cases) {
        SaveTestWorld w;
        SaveTestWorld::StoreMain(RecordXml(c.elements));
        SaveTestWorld::Relaunch();
        EXPECT_EQ(Record().avatarIdList, c.owned) << c.what;
        EXPECT_EQ(Record().lastAdRewardTimeList, c.times) << c.what;
        EXPECT_TRUE(Record().newAvatarIdList.empty()) << c.what;
    }
}

// How a test leaves one stored copy.
struct Copy {
    // The damages break different steps of a load: BrokenFile the storage file's own JSON,
    // NotEncrypted and WrongKey the decryption, NotARecord the reading of a text that decrypts
    // well.
    enum Kind { Absent, Valid, NotEncrypted, WrongKey, NotARecord, BrokenFile } kind;
    int stage = 0;
    int coin = 0;
};

// Writes one copy directly to storage and leaves the other as it is, which a save through
// GameDataManager cannot do, since it writes both.
void Plant(const Copy& copy, bool main, StorageTestWorld& w) {
    std::string stored;
    switch (copy.kind) {
        case Copy::Absent:
            return;
        case Copy::Valid:
            stored = SaveTestWorld::Seal(StageXml(copy.stage, copy.coin));
            break;
        case Copy::NotEncrypted:
            stored = StageXml(copy.stage, copy.coin);
            break;
        case Copy::WrongKey:
            stored = engine::Crypto::Encrypt(StageXml(copy.stage), "0123456789abcdef");
            break;
        case Copy::NotARecord:
            stored = SaveTestWorld::Seal("<Settings/>");
            break;
        case Copy::BrokenFile:
            // This text stops inside a string, so the whole main file fails to parse. The kind
            // applies to main alone: asked for a backup, nothing is planted.
            if (main) w.Write("Main_Data", "{\"target\":[{\"tag\":\"GameData\",\"da");
            return;
    }
    if (main)
        MelvraStorageManager::Save(File::Main_Data, Const::GameDataTag, stored);
    else
        MelvraStorageManager::SaveBackup(File::Main_Data, Const::GameDataTag, stored);
}

TEST(GameDataManager, LoadTakesTheFurtherCopyAndFallsBackPastDamagedOnes) {
    // The higher stage decides and coins play no part: in the tie main keeps its 51 against 52.
    // Coins differ between two valid copies to show which one was read. Damaged copies that hold a
    // stage use 20, above the valid one, so accepting one would show.
    struct Case {
        const char* what;
        Copy main, backup;
        int stage, coin;
    } cases[] = {
        {"main behind the backup", {Copy::Valid, 7, 70}, {Copy::Valid, 9, 90}, 9, 90},
        {"main ahead of the backup", {Copy::Valid, 9, 90}, {Copy::Valid, 7, 70}, 9, 90},
        {"a tie keeps main", {Copy::Valid, 5, 51}, {Copy::Valid, 5, 52}, 5, 51},
        {"main only", {Copy::Valid, 4, 40}, {Copy::Absent}, 4, 40},
        {"backup only", {Copy::Absent}, {Copy::Valid, 6, 60}, 6, 60},
        {"main not encrypted", {Copy::NotEncrypted, 20}, {Copy::Valid, 3, 30}, 3, 30},
        {"main under another key", {Copy::WrongKey, 20}, {Copy::Valid, 3, 30}, 3, 30},
        {"main not a record", {Copy::NotARecord}, {Copy::Valid, 3, 30}, 3, 30},
        {"main file broken", {Copy::BrokenFile}, {Copy::Valid, 3, 30}, 3, 30},
        {"backup damaged", {Copy::Valid, 8, 80}, {Copy::WrongKey, 20}, 8, 80},
        {"both damaged", {Copy::NotEncrypted, 20}, {Copy::NotARecord}, 1, 0},
        {"main damaged, no backup", {Copy::BrokenFile}, {Copy::Absent}, 1, 0},
        // Values no play produces: a copy holding one gives way to a copy without; alone, it is
        // held to its range (a stage below 1 reads as 1, past the last as the last).
        {"main without a stage", {Copy::Valid, 0, 10}, {Copy::Absent}, 1, 10},
        {"main at stage -5", {Copy::Valid, -5, 10}, {Copy::Absent}, 1, 10},
        {"main past the last stage", {Copy::Valid, 2147483647, 10}, {Copy::Absent}, Const::LastStage, 10},
        {"main past the last stage, backup valid",
         {Copy::Valid, 2147483647, 10},
         {Copy::Valid, 7, 70},
         7,
         70},
        {"backup at stage 0, main valid", {Copy::Valid, 7, 70}, {Copy::Valid, 0, 90}, 7, 70},
        {"main with negative coins, backup valid", {Copy::Valid, 9, -3}, {Copy::Valid, 7, 70}, 7, 70},
        {"negative coins alone", {Copy::Valid, 9, -3}, {Copy::Absent}, 9, 0},
        {"both impossible: the further one, held",
         {Copy::Valid, -2, 5},
         {Copy::Valid, 2147483647, 6},
         Const::LastStage,
         6},
    };
    for (const Case& c : cases) {
        SaveTestWorld w;
        Plant(c.main, true, w);
        Plant(c.backup, false, w);
        // Planting must come first: the relaunch drops the record in memory, and the next use
        // loads what lies in storage.
        SaveTestWorld::Relaunch();
        EXPECT_EQ(Record().stage, c.stage) << c.what;
        EXPECT_EQ(Record().coin, c.coin) << c.what;
        EXPECT_EQ(Record().avatarIdList, (std::vector<int32_t>{1})) << c.what;
    }
}

TEST(GameDataManager, BothCopiesDamagedTellsThePlayerOnceAndKeepsTheDamagedFiles) {
    SaveTestWorld w;
    std::vector<std::string> alerts;
    // The handler outlives the test and this one captures a local by reference, so the previous
    // handler is kept here and put back at the end.
    auto previous =
        MelvraStorageManager::SetAlertHandler([&](const std::string& title, const std::string& message) {
            alerts.push_back(title + ": " + message);
        });
    Plant({Copy::WrongKey, 20}, true, w);
    Plant({Copy::NotEncrypted, 20}, false, w);
    SaveTestWorld::Relaunch();
    EXPECT_EQ(Record().stage, 1);
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_NE(alerts[0].find("new game"), std::string::npos) << alerts[0];
    EXPECT_TRUE(w.LoggedContaining("Main save copy (" + w.PathOf("Main_Data").string() + ") is damaged"));
    EXPECT_TRUE(w.LoggedContaining("Backup save copy (" + engine::PlayerPrefs::FilePath().string()));
    // The bytes have to be taken before the save below, which replaces the file.
    const std::string damagedMain = w.Read("Main_Data");
    GameDataManager::SaveGameData();  // the first save replaces both damaged copies ...
    int kept = 0;
    for (const auto& entry : std::filesystem::directory_iterator(w.dataDir)) {
        const std::string name = entry.path().filename().string();
        // The order of a directory listing is not fixed, so names are matched by prefix. The kept
        // main file must hold the same bytes, hence the binary mode.
        if (name.starts_with("Main_Data.melvra.damaged-")) {
            ++kept;
            std::ifstream in(entry.path(), std::ios::binary);
            EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), damagedMain);
        }
        if (name.starts_with("prefs.json.damaged-")) ++kept;
    }
    EXPECT_EQ(kept, 2) << "... but each is kept beside its file";
    MelvraStorageManager::SetAlertHandler(previous);
}

TEST(GameDataManager, AFreshDataDirectoryStartsANewRecordWithoutAnAlert) {
    SaveTestWorld w;
    // Having no stored copy at all is a first launch, not damage; the alert is for copies that
    // exist but cannot be read.
    bool alerted = false;
    auto previous = MelvraStorageManager::SetAlertHandler(
        [&](const std::string&, const std::string&) { alerted = true; });
    EXPECT_EQ(Record().stage, 1);
    EXPECT_FALSE(alerted);
    MelvraStorageManager::SetAlertHandler(previous);
}

TEST(GameDataManager, ASaveThatCannotBeWrittenTellsThePlayerOnceARun) {
    SaveTestWorld w;
    std::vector<std::string> titles;
    auto previous = MelvraStorageManager::SetAlertHandler(
        [&](const std::string& title, const std::string&) { titles.push_back(title); });
    // Neither file can be replaced: both paths are folders.
    std::filesystem::create_directory(w.PathOf("Main_Data"));
    // A folder in the file's place makes the write fail even for a user whom file permissions
    // would not stop.
    std::filesystem::create_directory(engine::PlayerPrefs::FilePath());
    for (int stage = 2; stage < 5; ++stage) {
        // Each round is a new failing save. None may throw, since play goes on with the record in
        // memory, and the three together give one alert.
        Record().stage = stage;
        EXPECT_NO_THROW(GameDataManager::SaveGameData());
    }
    EXPECT_EQ(titles, std::vector<std::string>{"Your progress cannot be saved"});
    MelvraStorageManager::SetAlertHandler(previous);
}

TEST(GameDataManager, DamagedMainGivesWayToTheBackupAndTheNextSaveRewritesBoth) {
    SaveTestWorld w;
    SaveTestWorld::StoreBackup(StageXml(6, 60));
    w.Write("Main_Data", "{\"target\":[{\"tag\":\"GameData\",\"da");
    SaveTestWorld::Relaunch();
    EXPECT_TRUE(GameDataManager::ExistsGameData());
    EXPECT_EQ(Record().stage, 6);
    EXPECT_EQ(Record().coin, 60);
    EXPECT_TRUE(w.LoggedContaining("Main save copy cannot be read"));

    // A new value tells the rewritten copies from the planted backup with its 60 coins.
    Record().coin = 75;
    GameDataManager::SaveGameData();
    SaveTestWorld::Relaunch();
    for (const std::string& stored : {SaveTestWorld::StoredMain(), SaveTestWorld::StoredBackup()}) {
        // Both copies are opened directly, because a load through the manager could hide one bad
        // copy behind the other.
        GameData copy = SaveTestWorld::Open(stored);
        EXPECT_EQ(copy.stage, 6);
        EXPECT_EQ(copy.coin, 75);
    }
}

TEST(GameDataManager, AFailedWriteOfOneCopyStillWritesTheOther) {
    {
        SaveTestWorld w;
        std::filesystem::create_directory(w.PathOf("Main_Data"));  // the main file cannot be replaced
        Record().stage = 12;
        EXPECT_NO_THROW(GameDataManager::SaveGameData());
        EXPECT_TRUE(w.LoggedContaining("Main save copy not written"));
        // The folder has to go before the relaunch, so that the load meets a missing main file and
        // has just the backup to read.
        std::filesystem::remove(w.PathOf("Main_Data"));
        SaveTestWorld::Relaunch();
        EXPECT_EQ(Record().stage, 12) << "from the backup";
    }
    {
        SaveTestWorld w;
        std::filesystem::create_directory(engine::PlayerPrefs::FilePath());  // nor the preferences
        Record().stage = 13;
        EXPECT_NO_THROW(GameDataManager::SaveGameData());
        EXPECT_TRUE(w.LoggedContaining("Backup save copy not written"));
        std::filesystem::remove(engine::PlayerPrefs::FilePath());
        SaveTestWorld::Relaunch();
        // With no backup stored, stage 13 can have come from nowhere but the main file.
        EXPECT_FALSE(engine::PlayerPrefs::HasKey("Main_Data?tag=GameData"));
        EXPECT_EQ(Record().stage, 13) << "from the main copy";
    }
}

// The running version with every part written with a leading zero ("0.1.0" -> "00.01.00").
std::string PaddedRunningVersion() {
    std::string running = engine::Host::AppVersion(), padded = "0";
    // The first part gets its zero from the start value and the later ones from their dot: 0.1.0
    // grows as 00, 00.0, 00.01, 00.01.0, 00.01.00.
    for (char ch : running) padded += ch == '.' ? std::string(".0") : std::string(1, ch);
    return padded;
}

TEST(GameDataManager, LoadStampsTheRunningVersionWhenTheStoredOneDiffers) {
    std::string running = engine::Host::AppVersion();
    // Versions are compared as numbers, so the padded form counts as equal and stays as stored. A
    // stored version above the running one is replaced just like an older one. A missing or
    // unreadable version does not make the copy damaged: stage 2 still loads.
    struct Case {
        std::string element;
        std::string loaded;
    } cases[] = {
        {"<Data1>0.0.1</Data1>", running},
        {"<Data1>" + running + ".1</Data1>", running},
        {"<Data1 i:nil=\"true\"/>", running},
        {"", running},
        {"<Data1>not a version</Data1>", running},
        {"<Data1>" + running + "</Data1>", running},
        {"<Data1>" + PaddedRunningVersion() + "</Data1>", PaddedRunningVersion()},  // the same numbers
    };
    for (const Case& c : cases) {
        SaveTestWorld w;
        SaveTestWorld::StoreMain(RecordXml("<Data5>2</Data5>" + c.element));
        SaveTestWorld::Relaunch();
        EXPECT_EQ(Record().lastPlayedVersion, c.loaded) << c.element;
        EXPECT_EQ(Record().stage, 2) << c.element;
    }
}

TEST(GameDataManager, OverWriteReplacesTheRecordOnlyWithAReadableText) {
    SaveTestWorld w;
    Record().stage = 4;
    const std::string arrays = " xmlns:a=\"" + GameDataXml::ArraysNamespace + "\"";
    EXPECT_TRUE(GameDataManager::OverWriteGameData(
        SaveTestWorld::Seal(RecordXml("<Data5>30</Data5><Data8" + arrays + "><a:int>2</a:int></Data8>"))));
    EXPECT_EQ(Record().stage, 30);
    EXPECT_EQ(Record().avatarIdList, (std::vector<int32_t>{2}));
    // The new record gets the same repair as a loaded one: the text has no time list, yet three
    // entries are there.
    EXPECT_EQ(Record().lastAdRewardTimeList.size(), 3u);

    // These fail at different steps, from the decryption through cut-off XML to a stage that is no
    // number. The record in memory must stay as it was after each of them.
    for (const std::string& bad : {std::string(""), std::string("garbage"), SaveTestWorld::Seal("<GameData"),
                                   SaveTestWorld::Seal(RecordXml("<Data5>x</Data5>"))}) {
        EXPECT_FALSE(GameDataManager::OverWriteGameData(bad)) << bad;
        EXPECT_EQ(Record().stage, 30);
    }
    EXPECT_FALSE(std::filesystem::exists(w.PathOf("Main_Data"))) << "nothing is saved by it";
}

TEST(GameDataManager, ResetGivesANewRecordAndLeavesTheStoredCopies) {
    SaveTestWorld w;
    Record().stage = 9;
    Record().avatarIdList = {1, 3};
    GameDataManager::SaveGameData();
    GameDataManager::ResetData();
    EXPECT_EQ(Record().stage, 1);
    EXPECT_EQ(Record().avatarIdList, (std::vector<int32_t>{1}));
    EXPECT_EQ(Record().lastAdRewardTimeList, (std::vector<int64_t>{0, 0, 0}));
    EXPECT_EQ(Record().lastPlayedVersion, engine::Host::AppVersion());
    // The reset touches memory alone, so until the next save a relaunch would bring stage 9 back.
    EXPECT_EQ(SaveTestWorld::Open(SaveTestWorld::StoredMain()).stage, 9);
    EXPECT_EQ(SaveTestWorld::Open(SaveTestWorld::StoredBackup()).stage, 9);
}

TEST(GameDataManager, MapEntryNamesAreShortenedInOrderAndExpandedBack) {
    // The names are replaced wherever they occur, in text as well as in tags, as the second case
    // shows. A text without them passes unchanged both ways.
    struct Case {
        const char* xml;
        const char* stored;
    } cases[] = {
        {"<KeyValueOfintint/><KeyValueOfintlong/>", "<KVOii/><KVOil/>"},
        {"<KeyValueOfintInfiniteFloat>KeyValueOfintintKeyValueOfintint</KeyValueOfintInfiniteFloat>",
         "<KVOiIF>KVOiiKVOii</KVOiIF>"},
        {"<Data5>5</Data5>", "<Data5>5</Data5>"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GameDataManager::ShortenMapNames(c.xml), c.stored);
        EXPECT_EQ(GameDataManager::ExpandMapNames(c.stored), c.xml);
    }
    // A text that happens to hold an entry name keeps it through a save and a load.
    SaveTestWorld w;
    // Saving shortens this text to KVOil, and opening the stored copy has to expand it again.
    Record().lastPlayedVersion = "KeyValueOfintlong";
    GameDataManager::SaveGameData();
    EXPECT_EQ(SaveTestWorld::Open(SaveTestWorld::StoredMain()).lastPlayedVersion, "KeyValueOfintlong");
}

}  // namespace
