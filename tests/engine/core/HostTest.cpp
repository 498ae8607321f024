/*
 * Checks what the game keeps on disk and that it survives restarts, damage, full disks and killed
 * writers. The PlayerPrefs tests set values, save, then call Reload so that reads come from the
 * file and not from memory. The AtomicWrite tests use forked children where a process has to die
 * or run under a limit, and the parent reads the files after waitpid has returned. Files live in
 * the dataDir of a TestWorld, so that world has to exist before a path is asked for. The last test
 * covers how locale names become language tags.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "engine/host/AtomicFile.h"
#include "engine/host/Host.h"
#include "engine/host/PlayerPrefs.h"
#include "tests/support/TestWorld.h"

namespace engine::test {
namespace {

// A file that cannot be opened gives an empty string and no exception, so a missing file shows up
// as a failed comparison in the caller.
std::string Slurp(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

TEST(PlayerPrefsTest, ValuesSurviveARestart) {
    TestWorld w;
    PlayerPrefs::SetInt("stage", 12);
    PlayerPrefs::SetFloat("volume", 0.25f);
    PlayerPrefs::SetString("name", "ラディッシュ");
    PlayerPrefs::SetInt("gone", 1);
    PlayerPrefs::DeleteKey("gone");
    PlayerPrefs::Save();
    // Set after Save and never saved, so Reload must drop it. The key deleted before Save must be
    // absent for the other reason: it was not written.
    PlayerPrefs::SetInt("unsaved", 3);

    PlayerPrefs::Reload();  // as a new process would start
    EXPECT_EQ(PlayerPrefs::GetInt("stage"), 12);
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("volume"), 0.25f);
    EXPECT_EQ(PlayerPrefs::GetString("name"), "ラディッシュ");
    EXPECT_FALSE(PlayerPrefs::HasKey("gone"));
    EXPECT_FALSE(PlayerPrefs::HasKey("unsaved"));
    EXPECT_EQ(PlayerPrefs::GetInt("stage-missing", 4), 4);
    EXPECT_EQ(PlayerPrefs::GetString("stage", "text"), "text")
        << "a value of another kind reads as the default";
}

TEST(PlayerPrefsTest, SavesAskedForInOneFrameAreWrittenOnceAtItsEnd) {
    TestWorld w;
    // With no file at the start, its mere existence later tells whether a write has happened.
    std::filesystem::remove(PlayerPrefs::FilePath());
    for (int i = 0; i < 3; ++i) {
        PlayerPrefs::SetInt("key" + std::to_string(i), i);
        PlayerPrefs::SaveSoon();
    }
    EXPECT_FALSE(std::filesystem::exists(PlayerPrefs::FilePath())) << "nothing written within the frame";
    // Ending the frame performs the one pending save, which must hold the three keys set before
    // it.
    w.Step();
    std::string written = Slurp(PlayerPrefs::FilePath());
    for (const char* key : {"key0", "key1", "key2"}) EXPECT_NE(written.find(key), std::string::npos) << key;
}

TEST(PlayerPrefsTest, ASaveAskedForIsMadeWhenTheWorldEndsBeforeItsFrameDoes) {
    TestWorld w;
    {
        // This world ends without a Step, so the pending save can only be made as it is destroyed.
        World inner;
        inner.MakeCurrent();
        PlayerPrefs::SetInt("late", 7);
        PlayerPrefs::SaveSoon();
    }
    // The inner world was the current one and is gone, so the outer world has to take over before
    // prefs are used again.
    w.world.MakeCurrent();
    PlayerPrefs::Reload();
    EXPECT_EQ(PlayerPrefs::GetInt("late"), 7);
}

TEST(PlayerPrefsTest, DamagedFileGivesDefaultsAndALogLine) {
    TestWorld w;
    std::ofstream(PlayerPrefs::FilePath()) << "{not json";
    PlayerPrefs::Reload();
    EXPECT_EQ(PlayerPrefs::GetInt("stage", 1), 1);
    EXPECT_TRUE(w.LoggedContaining("prefs.json"));
}

// The damaged copies of `file` kept beside it.
std::vector<std::filesystem::path> DamagedCopiesOf(const std::filesystem::path& file) {
    // directory_iterator gives no fixed order, so callers that care about age must sort the
    // result.
    std::vector<std::filesystem::path> copies;
    for (auto& e : std::filesystem::directory_iterator(file.parent_path()))
        if (e.path().filename().string().starts_with(file.filename().string() + ".damaged-"))
            copies.push_back(e.path());
    return copies;
}

TEST(PlayerPrefsTest, ADamagedFileIsKeptBesideBeforeTheNextSaveReplacesIt) {
    struct Case {
        const char* what;
        std::string text;  // empty: the file is /dev/zero, which never ends
        size_t copies;
    } cases[] = {
        {"not JSON", "{\"stage\": {\"int\": 4", 1},
        {"not an object", "[1, 2]", 1},
        {"endless", "", 0},
    };
    for (const Case& c : cases) {
        TestWorld w;
        // An endless file cannot be kept as a copy, hence 0 copies for this case, but it must
        // still read as damaged instead of hanging the load.
        if (c.text.empty())
            std::filesystem::create_symlink("/dev/zero", PlayerPrefs::FilePath());
        else
            std::ofstream(PlayerPrefs::FilePath()) << c.text;
        PlayerPrefs::Reload();
        EXPECT_EQ(PlayerPrefs::GetInt("stage", 1), 1) << c.what;
        EXPECT_TRUE(w.LoggedContaining("are damaged and were reset")) << c.what;
        // Removes the link itself, not /dev/zero, so the save below finds no file in its place.
        if (c.text.empty()) std::filesystem::remove(PlayerPrefs::FilePath());
        PlayerPrefs::SetInt("stage", 2);
        PlayerPrefs::Save();
        auto copies = DamagedCopiesOf(PlayerPrefs::FilePath());
        // Stops here on a wrong count, since copies[0] is read next.
        ASSERT_EQ(copies.size(), c.copies) << c.what;
        if (!copies.empty()) {
            EXPECT_EQ(Slurp(copies[0]), c.text) << c.what;
        }
    }
}

TEST(PlayerPrefsTest, NumbersOutsideTheAskedTypeReadAsTheDefault) {
    TestWorld w;
    std::ofstream(PlayerPrefs::FilePath()) << R"({"big": {"int": 2147483648}, "low": {"int": -2147483649},
        "max": {"int": 2147483647}, "huge": {"float": 1e300}, "fine": {"float": -2.5}})";
    PlayerPrefs::Reload();
    // 2147483648 is one above the int maximum and -2147483649 one below the minimum, so both give
    // 7. The maximum itself still reads as stored, and 1e300 is far beyond a float's largest value
    // of about 3.4e38.
    EXPECT_EQ(PlayerPrefs::GetInt("big", 7), 7);
    EXPECT_EQ(PlayerPrefs::GetInt("low", 7), 7);
    EXPECT_EQ(PlayerPrefs::GetInt("max", 7), 2147483647);
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("huge", 0.5f), 0.5f);
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("fine", 0.5f), -2.5f);
}

TEST(AtomicWrite, DamagedCopiesAreKeptOnceEachAndOnlyTheNewestFew) {
    TestWorld w;
    auto file = w.dataDir / "Main_Data.melvra";
    EXPECT_EQ(KeepDamagedCopy(file), std::filesystem::path()) << "no file, no copy";
    std::ofstream(file) << "broken 0";
    auto first = KeepDamagedCopy(file);
    EXPECT_EQ(Slurp(first), "broken 0");
    EXPECT_EQ(KeepDamagedCopy(file), first) << "the same damage is kept once";
    // With "broken 0" this makes kDamagedCopiesKept + 2 different versions, so the two oldest, 0
    // and 1, have to go.
    for (int i = 1; i <= kDamagedCopiesKept + 1; ++i) {
        std::ofstream(file) << "broken " << i;
        KeepDamagedCopy(file);
    }
    auto copies = DamagedCopiesOf(file);
    // Sorting by name puts the newest last, which relies on the copies' names growing in the order
    // they were made.
    std::sort(copies.begin(), copies.end());
    ASSERT_EQ(copies.size(), static_cast<size_t>(kDamagedCopiesKept));
    EXPECT_EQ(Slurp(copies.back()), "broken " + std::to_string(kDamagedCopiesKept + 1)) << "the newest stays";
    EXPECT_EQ(Slurp(file), "broken " + std::to_string(kDamagedCopiesKept + 1))
        << "the file itself is untouched";
}

TEST(AtomicWrite, LeftoverTemporaryFilesOfEndedWritersAreRemoved) {
    TestWorld w;
    pid_t ended = fork();
    ASSERT_GE(ended, 0);
    // _exit ends the child at once, without running the exit handlers or test output it inherited
    // from the parent.
    if (ended == 0) _exit(0);
    // Until it is waited for, an ended child still holds its process id and would look like a
    // living writer.
    waitpid(ended, nullptr, 0);
    const std::string dead = "prefs.json.tmp" + std::to_string(ended);
    const std::string mine = "Main_Data.melvra.tmp" + std::to_string(getpid());
    // Only the first name ends in the id of an ended process. The last two resemble temporary
    // names but carry no process id after .tmp, so they must stay.
    for (const std::string& name : {dead, mine, std::string("notes.tmpl"), std::string("x.tmp")})
        std::ofstream(w.dataDir / name) << "partial";
    EXPECT_EQ(RemoveLeftoverTemporaryFiles(w.dataDir), 1);
    EXPECT_FALSE(std::filesystem::exists(w.dataDir / dead));
    for (const char* kept : {"notes.tmpl", "x.tmp"})
        EXPECT_TRUE(std::filesystem::exists(w.dataDir / kept)) << kept;
    EXPECT_TRUE(std::filesystem::exists(w.dataDir / mine)) << "a write of a running game is left alone";
}

TEST(AtomicWrite, KilledWriterLeavesTheOldOrTheNewFileWhole) {
    TestWorld w;
    auto file = w.dataDir / "record.txt";
    const std::string oldText(200000, 'o');
    WriteFileAtomic(file, oldText);
    // Twenty times the old size, so a write takes long enough for some of the kills to land inside
    // it.
    const std::string newText(4000000, 'n');
    // Kill writers at different moments; each time the file must be one whole version.
    for (int delayUs : {0, 200, 1000, 3000, 8000}) {
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // The endless loop keeps a write in progress whenever the signal comes, and keeps the
            // child from ever returning into the test runner.
            for (;;) WriteFileAtomic(file, newText);
        }
        usleep(static_cast<useconds_t>(delayUs));
        kill(child, SIGKILL);
        int status = 0;
        // The writer must be gone before the file is read, or a later rename could change it
        // meanwhile. After an earlier round the file may already hold the new text, so both
        // versions are accepted every time.
        waitpid(child, &status, 0);
        std::string now = Slurp(file);
        EXPECT_TRUE(now == oldText || now == newText)
            << "torn file of " << now.size() << " bytes after " << delayUs << " us";
    }
}

TEST(AtomicWrite, FailureRaisesAndKeepsTheOldFile) {
    TestWorld w;
    auto file = w.dataDir / "x.txt";
    WriteFileAtomic(file, "old");
    // A child whose file-size limit makes every large write fail, as a full disk would.
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // By default SIGXFSZ kills the process. Ignored, it lets the write fail with an error that
        // WriteFileAtomic can report.
        signal(SIGXFSZ, SIG_IGN);
        // 1000 bytes against a text of 100000. The limit cannot be raised again by an ordinary
        // process, which is why this runs in a child.
        rlimit limit{1000, 1000};
        setrlimit(RLIMIT_FSIZE, &limit);
        try {
            WriteFileAtomic(file, std::string(100000, 'n'));
        } catch (const std::runtime_error& e) {
            _exit(std::string(e.what()).find("x.txt") != std::string::npos ? 0 : 2);
        }
        _exit(1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    // The exit code means something only after a normal exit; a child killed by a signal or an
    // uncaught exception stops the test here.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "1: no error raised, 2: the error does not name the file";
    EXPECT_EQ(Slurp(file), "old");
    // Counts entries other than x.txt, so the check needs a dataDir in which nothing else was put.
    int leftovers = 0;
    for (auto& e : std::filesystem::directory_iterator(w.dataDir))
        leftovers += e.path().filename() != "x.txt";
    EXPECT_EQ(leftovers, 0) << "the temporary file is removed";
}

TEST(HostTest, LanguageTagsFromLocales) {
    struct Case {
        const char* locale;
        const char* tag;
    };
    // The underscore becomes a hyphen and whatever follows the dot is cut, so zh_HK.UTF-8@x gives
    // zh-HK. "C" names no language and gives an empty tag.
    for (const Case& c : {Case{"ja_JP.UTF-8", "ja-JP"}, Case{"zh_TW.UTF-8", "zh-TW"}, Case{"en_US", "en-US"},
                          Case{"C", ""}, Case{"zh_HK.UTF-8@x", "zh-HK"}, Case{"", ""}})
        EXPECT_EQ(Host::LanguageTagFromLocale(c.locale), c.tag) << c.locale;
    Host::SetDeviceLanguageOverride("zh");
    EXPECT_EQ(Host::DeviceLanguage(), "zh");
    // The override is process-wide, so it is cleared for the tests that follow.
    Host::SetDeviceLanguageOverride("");
}

}  // namespace
}  // namespace engine::test
