/*
 * Checks the tagged value files, their backups and their error handling. A file is a JSON object
 * whose "target" lists entries of tag and data, and the data is itself JSON text that wraps one
 * value in a list. Entries are read from disk once and then served from memory, while Save and
 * Remove rewrite the file; tests therefore call Reset when they want to see what the disk holds. A
 * broken settings file falls back to defaults, whereas a broken main file is reported by an
 * exception. Backups live in PlayerPrefs, apart from the files.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <cerrno>
#include <csignal>
#include <limits>
#include <nlohmann/json.hpp>
#include <system_error>

#include "engine/host/PlayerPrefs.h"
#include "game/data/Const.h"
#include "tests/game/data/StorageTestWorld.h"

namespace {

using File = MelvraStorageFilename;
using Storage = MelvraStorageManager;

// Parses the file itself instead of asking the manager, so it shows the entries and their order as
// they are on disk, not as they are in memory.
std::vector<std::string> TagsOnDisk(const StorageTestWorld& w, const std::string& member) {
    std::vector<std::string> tags;
    auto file = nlohmann::json::parse(w.Read(member));
    for (const auto& entry : file.at("target")) tags.push_back(entry.at("tag"));
    return tags;
}

TEST(MelvraStorage, FirstRunReadsDefaultsAndTheFirstSaveCreatesTheFile) {
    StorageTestWorld w;
    EXPECT_FALSE(Storage::Exists(File::Settings_Data));
    // Asking for a file or tag that does not exist is an ordinary answer on a first run, not an
    // error.
    EXPECT_FALSE(Storage::Exists(File::Settings_Data, "EnabledBGM"));
    EXPECT_TRUE(Storage::LoadOrDefault(File::Settings_Data, "EnabledBGM", true));
    EXPECT_FALSE(std::filesystem::exists(w.PathOf("Settings_Data"))) << "reading creates no file";

    Storage::Save(File::Settings_Data, "EnabledBGM", false);
    EXPECT_TRUE(Storage::Exists(File::Settings_Data));
    // The value false is first wrapped as {"target":[false]}, and that text is then stored as a
    // JSON string, which is why its quotes are escaped.
    EXPECT_EQ(w.Read("Settings_Data"), R"({"target":[{"tag":"EnabledBGM","data":"{\"target\":[false]}"}]})");
    EXPECT_FALSE(Storage::LoadOrDefault(File::Settings_Data, "EnabledBGM", true));
}

// The exact text is fixed, in the order of saving and without spaces. 0.1f must be written as 0.1,
// the shortest form of the float, and not with the digits it would have as a double. Quotes inside
// a string value are escaped twice, once for the inner JSON and once for the outer.
TEST(MelvraStorage, FileTextIsCompactWithTagBeforeDataAndEscapedValueText) {
    StorageTestWorld w;
    Storage::Save(File::Settings_Data, "EnabledBGM", true);
    Storage::Save(File::Settings_Data, "VolumeBGM", 0.5f);
    Storage::Save(File::Settings_Data, "LanguageDataType", 2);
    Storage::Save(File::Settings_Data, "SavedRate", 0.1f);
    Storage::Save(File::Settings_Data, "Name", "say \"hi\"");
    EXPECT_EQ(w.Read("Settings_Data"), R"({"target":[{"tag":"EnabledBGM","data":"{\"target\":[true]}"},)"
                                       R"({"tag":"VolumeBGM","data":"{\"target\":[0.5]}"},)"
                                       R"({"tag":"LanguageDataType","data":"{\"target\":[2]}"},)"
                                       R"({"tag":"SavedRate","data":"{\"target\":[0.1]}"},)"
                                       R"({"tag":"Name","data":"{\"target\":[\"say \\\"hi\\\"\"]}"}]})");
}

TEST(MelvraStorage, EachFileIsNamedAfterItsMember) {
    StorageTestWorld w;
    for (auto [file, member] : {std::pair{File::Main_Data, "Main_Data"},
                                {File::Settings_Data, "Settings_Data"},
                                {File::Wallet_Data, "Wallet_Data"},
                                {File::Best_Data, "Best_Data"}}) {
        Storage::Save(file, "Probe", 1);
        EXPECT_TRUE(std::filesystem::is_regular_file(w.PathOf(member))) << member;
        EXPECT_EQ(MelvraStorageFilenameName(file), member);
    }
    // A value that stands for no file must throw, since there is no name to build a path from.
    EXPECT_THROW(MelvraStorageFilenameName(static_cast<File>(4)), std::invalid_argument);
}

TEST(MelvraStorage, ValuesReadBackFromDiskUnchanged) {
    StorageTestWorld w;
    // These are values that a careless number format loses: fractions without an exact binary
    // form, negative zero, and the largest and the smallest positive float.
    const std::vector<float> floats = {0.1f,
                                       1.0f / 3.0f,
                                       -0.0f,
                                       1e-8f,
                                       std::numeric_limits<float>::max(),
                                       std::numeric_limits<float>::denorm_min()};
    const std::vector<int> ints = {0, -1, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()};
    // The last text looks like the wrapper around a stored value; it must come back as text and
    // not be unwrapped a second time.
    const std::vector<std::string> texts = {"", "line\nbreak", "ラディッシュ", "back\\slash \"quoted\"",
                                            "{\"target\":[1]}"};
    // The prefixes f and i keep the tags apart, because floats and ints go to the same file and a
    // shared tag would overwrite.
    for (size_t i = 0; i < floats.size(); ++i)
        Storage::Save(File::Settings_Data, "f" + std::to_string(i), floats[i]);
    for (size_t i = 0; i < ints.size(); ++i)
        Storage::Save(File::Settings_Data, "i" + std::to_string(i), ints[i]);
    for (size_t i = 0; i < texts.size(); ++i)
        Storage::Save(File::Main_Data, "t" + std::to_string(i), texts[i]);

    // Without this the loads below would be answered from memory and prove nothing about the file.
    Storage::Reset();
    for (size_t i = 0; i < floats.size(); ++i) {
        float back = Storage::Load<float>(File::Settings_Data, "f" + std::to_string(i));
        EXPECT_EQ(back, floats[i]) << i;
        // Negative zero compares equal to zero, so the sign needs its own check.
        EXPECT_EQ(std::signbit(back), std::signbit(floats[i])) << i;
    }
    for (size_t i = 0; i < ints.size(); ++i)
        EXPECT_EQ(Storage::Load<int>(File::Settings_Data, "i" + std::to_string(i)), ints[i]);
    for (size_t i = 0; i < texts.size(); ++i)
        EXPECT_EQ(Storage::Load<std::string>(File::Main_Data, "t" + std::to_string(i)), texts[i]);
}

TEST(MelvraStorage, RewritingATagKeepsItsPositionAndTheLastValue) {
    StorageTestWorld w;
    Storage::Save(File::Settings_Data, "EnabledBGM", true);
    Storage::Save(File::Settings_Data, "VolumeBGM", 0.2f);
    Storage::Save(File::Settings_Data, "EnabledSE", true);
    // The second save replaces the value where it stands; it neither moves the entry to the end
    // nor adds another with the same tag.
    Storage::Save(File::Settings_Data, "VolumeBGM", 0.8f);
    EXPECT_EQ(TagsOnDisk(w, "Settings_Data"),
              (std::vector<std::string>{"EnabledBGM", "VolumeBGM", "EnabledSE"}));
    Storage::Reset();
    EXPECT_EQ(Storage::Load<float>(File::Settings_Data, "VolumeBGM"), 0.8f);
}

TEST(MelvraStorage, TagsAreCaseSensitive) {
    StorageTestWorld w;
    Storage::Save(File::Settings_Data, "Vibration", false);
    EXPECT_FALSE(Storage::Exists(File::Settings_Data, "vibration"));
    Storage::Save(File::Settings_Data, "vibration", true);
    EXPECT_EQ(TagsOnDisk(w, "Settings_Data"), (std::vector<std::string>{"Vibration", "vibration"}));
}

TEST(MelvraStorage, RemoveRewritesOnlyWhenTheTagIsPresent) {
    StorageTestWorld w;
    Storage::Save(File::Settings_Data, "EnabledBGM", true);
    Storage::Save(File::Settings_Data, "EnabledSE", false);
    // A marker on disk that any rewrite would replace; the loaded list is still in memory.
    w.Write("Settings_Data", "marker");
    Storage::Remove(File::Settings_Data, "VolumeBGM");
    EXPECT_EQ(w.Read("Settings_Data"), "marker") << "removing an absent tag writes nothing";

    // This tag is present, so the file is written again from the list in memory. That also
    // replaces the marker, which is not JSON and could not have been parsed.
    Storage::Remove(File::Settings_Data, "EnabledBGM");
    EXPECT_EQ(TagsOnDisk(w, "Settings_Data"), (std::vector<std::string>{"EnabledSE"}));
    EXPECT_FALSE(Storage::Exists(File::Settings_Data, "EnabledBGM"));
}

TEST(MelvraStorage, ReadsComeFromMemoryUntilReset) {
    StorageTestWorld w;
    Storage::Save(File::Settings_Data, "SavedRate", 0.75f);
    // Raw text goes to the file without touching the entries already loaded: the raw read sees 0.5
    // while the typed load still gives 0.75. A caller that replaces a whole file must call Reset
    // before reading values from it.
    Storage::SaveRawString(File::Settings_Data,
                           R"({"target":[{"tag":"SavedRate","data":"{\"target\":[0.5]}"}]})");
    EXPECT_EQ(Storage::LoadRawString(File::Settings_Data),
              R"({"target":[{"tag":"SavedRate","data":"{\"target\":[0.5]}"}]})");
    EXPECT_EQ(Storage::Load<float>(File::Settings_Data, "SavedRate"), 0.75f);
    Storage::Reset();
    EXPECT_EQ(Storage::Load<float>(File::Settings_Data, "SavedRate"), 0.5f);
    EXPECT_THROW(Storage::LoadRawString(File::Wallet_Data), MelvraStorageError) << "no such file";
}

// Files that must not be trusted: each reads as no entries at all.
const std::vector<std::pair<const char*, std::string>> kBrokenFiles = {
    {"invalid JSON", "{\"target\":[{\"tag\":\"EnabledBGM\""},
    {"empty file", ""},
    {"no target", "{}"},
    {"target not a list", R"({"target":5})"},
    {"entry without data", R"({"target":[{"tag":"EnabledBGM"}]})"},
    {"tag not text", R"({"target":[{"tag":1,"data":"{\"target\":[true]}"}]})"},
};

// Settings can be rebuilt from defaults, so a broken file is no error here. Nothing of it is kept:
// after the next save the file holds just the new tag.
TEST(MelvraStorage, BrokenSettingsFileGivesDefaultsAndIsReplacedAtTheNextWrite) {
    for (const auto& [what, text] : kBrokenFiles) {
        SCOPED_TRACE(what);
        StorageTestWorld w;
        w.Write("Settings_Data", text);
        EXPECT_TRUE(Storage::LoadOrDefault(File::Settings_Data, "EnabledBGM", true));
        EXPECT_EQ(Storage::LoadOrDefault(File::Settings_Data, "VolumeBGM", 1.0f), 1.0f);
        Storage::Save(File::Settings_Data, "VolumeSE", 0.3f);
        EXPECT_EQ(TagsOnDisk(w, "Settings_Data"), (std::vector<std::string>{"VolumeSE"}));
    }
}

TEST(MelvraStorage, BrokenMainFileFailsOnceThenReadsEmpty) {
    for (const auto& [what, text] : kBrokenFiles) {
        SCOPED_TRACE(what);
        StorageTestWorld w;
        w.Write("Main_Data", text);
        try {
            // The first access throws and names the file, so the caller hears that the record
            // could not be read. Later calls treat the file as having no entries, and the save
            // below then replaces it. Code that ignores the first exception would take the player
            // for a new one.
            Storage::Exists(File::Main_Data, Const::GameDataTag);
            ADD_FAILURE() << "a broken main file must fail";
        } catch (const MelvraStorageError& e) {
            EXPECT_NE(std::string(e.what()).find("Main_Data.melvra"), std::string::npos) << e.what();
        }
        EXPECT_FALSE(Storage::Exists(File::Main_Data, Const::GameDataTag));
        Storage::Save(File::Main_Data, Const::GameDataTag, "record");
        EXPECT_EQ(TagsOnDisk(w, "Main_Data"), (std::vector<std::string>{"GameData"}));
    }
}

TEST(MelvraStorage, LoadOfAnAbsentTagOrAnotherKindIsAnErrorNamingTheEntry) {
    StorageTestWorld w;
    Storage::Save(File::Settings_Data, "EnabledBGM", true);
    Storage::Save(File::Settings_Data, "Name", "text");
    EXPECT_THROW(Storage::Load<bool>(File::Settings_Data, "EnabledSE"), MelvraStorageError);
    EXPECT_THROW(Storage::Load<std::string>(File::Settings_Data, "EnabledBGM"), MelvraStorageError);
    try {
        // The message has to name both the tag and the file, as the caller sees only the
        // exception.
        Storage::Load<int>(File::Settings_Data, "Name");
        ADD_FAILURE() << "text read as a number";
    } catch (const MelvraStorageError& e) {
        EXPECT_NE(std::string(e.what()).find("\"Name\""), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("Settings_Data.melvra"), std::string::npos) << e.what();
    }
}

// The file is valid here and just its values are odd: a bare 7 without the wrapper, and a wrapper
// with nothing in it. LoadOrDefault hides this for settings but throws for the main file, so a
// damaged record is not mistaken for an absent one. Load, which has no default to give, throws for
// settings too.
TEST(MelvraStorage, ASettingOfAnotherKindGivesItsDefaultButOtherFilesFail) {
    StorageTestWorld w;
    w.Write("Settings_Data",
            R"({"target":[{"tag":"Vibration","data":"7"},{"tag":"VolumeSE","data":"{\"target\":[]}"}]})");
    w.Write("Main_Data", R"({"target":[{"tag":"GameData","data":"{\"target\":[true]}"}]})");
    EXPECT_TRUE(Storage::LoadOrDefault(File::Settings_Data, "Vibration", true));
    EXPECT_EQ(Storage::LoadOrDefault(File::Settings_Data, "VolumeSE", 0.25f), 0.25f) << "an empty value list";
    EXPECT_TRUE(Storage::Exists(File::Settings_Data, "VolumeSE")) << "the file itself is whole";
    EXPECT_THROW(Storage::Load<bool>(File::Settings_Data, "Vibration"), MelvraStorageError);
    EXPECT_THROW(Storage::LoadOrDefault<std::string>(File::Main_Data, "GameData", ""), MelvraStorageError);
}

// 1e300 is above the largest float, about 3.4e38, and 1e12 is above the largest int, so both give
// the default. The range belongs to the type asked for and not to the entry: the same 1e300 is
// returned when read as a double. -2147483648 is the lowest int and must be accepted.
TEST(MelvraStorage, ANumberOutsideTheAskedTypeIsAValueOfAnotherKind) {
    StorageTestWorld w;
    w.Write("Settings_Data", R"({"target":[{"tag":"VolumeBGM","data":"{\"target\":[1e300]}"},)"
                             R"({"tag":"LanguageDataType","data":"{\"target\":[1e12]}"},)"
                             R"({"tag":"Stage","data":"{\"target\":[-2147483648]}"}]})");
    EXPECT_EQ(Storage::LoadOrDefault(File::Settings_Data, "VolumeBGM", 0.5f), 0.5f);
    EXPECT_EQ(Storage::LoadOrDefault(File::Settings_Data, "LanguageDataType", 2), 2);
    EXPECT_EQ(Storage::LoadOrDefault(File::Settings_Data, "Stage", 1), -2147483648)
        << "the int's own lowest fits";
    EXPECT_EQ(Storage::LoadOrDefault(File::Settings_Data, "VolumeBGM", 0.5), 1e300) << "a double holds it";
    // The fallback still leaves a log entry naming the tag, the one trace that a stored setting
    // was not used.
    EXPECT_TRUE(w.LoggedContaining("\"VolumeBGM\" holds a number out of range"));
}

TEST(MelvraStorage, BackupIsAStoredPreferenceUnderFileAndTag) {
    StorageTestWorld w;
    // The key joins the file's name and the tag, so equal tags in different files have separate
    // backups; the last check relies on this.
    EXPECT_EQ(Storage::BackupKey(File::Main_Data, Const::GameDataTag), "Main_Data?tag=GameData");
    EXPECT_FALSE(Storage::ExistsBackup(File::Main_Data, Const::GameDataTag));
    // A missing backup reads as empty text, so ExistsBackup is needed to tell it from a stored
    // empty one.
    EXPECT_EQ(Storage::LoadBackup(File::Main_Data, Const::GameDataTag), "");

    Storage::SaveBackup(File::Main_Data, Const::GameDataTag, "sealed");
    engine::PlayerPrefs::Reload();  // only what reached the disk survives this
    EXPECT_TRUE(Storage::ExistsBackup(File::Main_Data, Const::GameDataTag));
    EXPECT_EQ(engine::PlayerPrefs::GetString("Main_Data?tag=GameData"), "sealed");
    EXPECT_FALSE(Storage::ExistsBackup(File::Settings_Data, Const::GameDataTag));
}

// A folder at the file's path makes the write fail. Save passes the error on, but SaveAndBackup
// does not throw and still stores the backup, so the newest value survives in one of the two
// places.
TEST(MelvraStorage, SaveAndBackupKeepsTheBackupWhenTheFileCannotBeWritten) {
    StorageTestWorld w;
    std::filesystem::create_directories(w.PathOf("Main_Data"));  // a folder where the file should be
    EXPECT_THROW(Storage::Save(File::Main_Data, Const::GameDataTag, "first"), std::system_error);
    EXPECT_NO_THROW(Storage::SaveAndBackup(File::Main_Data, Const::GameDataTag, "second"));
    engine::PlayerPrefs::Reload();
    EXPECT_EQ(Storage::LoadBackup(File::Main_Data, Const::GameDataTag), "second");

    // This removes an empty folder only, which holds as the failed writes put nothing in it. With
    // the path free again, the same call writes the file as well.
    std::filesystem::remove(w.PathOf("Main_Data"));
    Storage::SaveAndBackup(File::Main_Data, Const::GameDataTag, "third");
    Storage::Reset();
    EXPECT_EQ(Storage::Load<std::string>(File::Main_Data, Const::GameDataTag), "third");
}

// Holds the process's file size limit low for a scope, the way a nearly full disk stops a write.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &previous_);
        // By default a write past the limit raises SIGXFSZ, which ends the process. With the
        // signal ignored the write fails with EFBIG instead. This must be in place before the
        // limit is lowered.
        previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit low = previous_;
        // Just the soft limit is lowered. The hard limit stays, since a process without privileges
        // could not raise it again.
        low.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &low);
    }
    ~FileSizeLimit() {
        // The limit goes back before the signal handler, so at no moment is the low limit in force
        // with the default handler.
        setrlimit(RLIMIT_FSIZE, &previous_);
        std::signal(SIGXFSZ, previousHandler_);
    }

private:
    // Both fields hold what was in force before, so the destructor restores the earlier state and
    // not some assumed default.
    rlimit previous_{};
    void (*previousHandler_)(int) = nullptr;
};

TEST(MelvraStorage, AnInterruptedWriteLeavesThePreviousFileWhole) {
    StorageTestWorld w;
    Storage::Save(File::Main_Data, Const::GameDataTag, "old record");
    const std::string before = w.Read("Main_Data");
    {
        // The limit leaves 16 bytes more than the old file, while the new value alone has 4096, so
        // the write starts and then stops part way. A save that began by truncating the old file
        // would lose it here. The inner scope lifts the limit before the checks.
        FileSizeLimit limit(before.size() + 16);
        EXPECT_THROW(Storage::Save(File::Main_Data, Const::GameDataTag, std::string(4096, 'n')),
                     std::system_error);
    }
    EXPECT_EQ(w.Read("Main_Data"), before);
    // Reads from the disk again, so the answer does not depend on what the failed save left in
    // memory.
    Storage::Reset();
    EXPECT_EQ(Storage::Load<std::string>(File::Main_Data, Const::GameDataTag), "old record");
    for (const auto& entry : std::filesystem::directory_iterator(w.dataDir))
        EXPECT_EQ(entry.path().filename(), "Main_Data.melvra") << "no partial file is left behind";
}

// IsDiskFull takes a caught exception: for a full disk or an exceeded quota it calls the alert
// handler, and otherwise it throws the same exception again. It is meant to be called from a catch
// block, as the end of this test does. The alert's title is the error's text, and its message
// comes from the function passed in.
TEST(MelvraStorage, DiskFullErrorsBecomeAnAlertAndOthersAreThrownAgain) {
    StorageTestWorld w;
    std::vector<std::pair<std::string, std::string>> alerts;
    // The new handler refers to the local list of alerts, so the previous one is put back at the
    // end; a later alert would otherwise reach a list that no longer exists.
    auto previous = Storage::SetAlertHandler(
        [&](const std::string& title, const std::string& message) { alerts.emplace_back(title, message); });
    auto raise = [](auto error) { return std::make_exception_ptr(error); };
    auto message = [] { return std::string("Free some space."); };

    const std::system_error full(ENOSPC, std::generic_category(), "cannot write Main_Data.melvra");
    EXPECT_NO_THROW(Storage::IsDiskFull(raise(full), message));
    EXPECT_NO_THROW(
        Storage::IsDiskFull(raise(std::system_error(EDQUOT, std::generic_category(), "quota")), message));
    // The code 0x10000 | ENOSPC is compared after its upper bits are dropped, which leaves ENOSPC.
    EXPECT_NO_THROW(Storage::IsDiskFull(
        raise(std::system_error(0x10000 | ENOSPC, std::generic_category(), "high")), message))
        << "only the low 16 bits count";
    // An ASSERT and not an EXPECT, because the next lines index into the list and must not run if
    // it is empty.
    ASSERT_EQ(alerts.size(), 3u);
    EXPECT_EQ(alerts[0].first, full.what());
    EXPECT_EQ(alerts[0].second, "Free some space.");

    EXPECT_THROW(
        Storage::IsDiskFull(raise(std::system_error(EACCES, std::generic_category(), "denied")), message),
        std::system_error);
    // An error that is not a system error keeps its own type when thrown again.
    EXPECT_THROW(Storage::IsDiskFull(raise(MelvraStorageError("broken")), message), MelvraStorageError);
    EXPECT_EQ(alerts.size(), 3u) << "no alert for other errors";

    // A real failed write carries its errno through to the check.
    std::filesystem::create_directories(w.PathOf("Settings_Data"));
    try {
        Storage::Save(File::Settings_Data, "EnabledBGM", true);
        ADD_FAILURE() << "the write must fail";
    } catch (...) {
        // The folder in the way gives an error code other than a full disk, so the check throws it
        // on. The expected std::system_error shows that Save did not turn it into an error of its
        // own.
        EXPECT_THROW(Storage::IsDiskFull(std::current_exception(), message), std::system_error);
    }
    Storage::SetAlertHandler(previous);
}

// A small type with JSON functions of its own; nlohmann's library finds them by argument lookup,
// so they must stay in the same namespace as the type.
struct Record {
    int coins = 0;
    std::vector<int> avatars;
    bool operator==(const Record&) const = default;
};
// Writing takes ordered_json, which keeps the order of insertion. Plain json sorts its keys and
// would put avatars before coins in the stored text.
void to_json(nlohmann::ordered_json& j, const Record& r) { j = {{"coins", r.coins}, {"avatars", r.avatars}}; }
void from_json(const nlohmann::json& j, Record& r) {
    // at() throws when a key is missing, so an incomplete record is not read as one with zero
    // coins.
    j.at("coins").get_to(r.coins);
    j.at("avatars").get_to(r.avatars);
}

TEST(MelvraStorage, RecordsWithAJsonFormAreStoredLikeValues) {
    StorageTestWorld w;
    Record r{120, {1, 4}};
    Storage::Save(File::Main_Data, "Record", r);
    Storage::Reset();
    EXPECT_EQ(Storage::Load<Record>(File::Main_Data, "Record"), r);
    // The whole record sits as one element in the usual wrapper, just like a bool or a number,
    // with coins first as to_json wrote it.
    EXPECT_EQ(nlohmann::json::parse(w.Read("Main_Data"))["target"][0]["data"],
              R"({"target":[{"coins":120,"avatars":[1,4]}]})");
}

}  // namespace
