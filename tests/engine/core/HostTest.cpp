#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

#include "engine/host/AtomicFile.h"
#include "engine/host/Host.h"
#include "engine/host/PlayerPrefs.h"
#include "tests/support/TestWorld.h"

namespace engine::test {
namespace {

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
    std::filesystem::remove(PlayerPrefs::FilePath());
    for (int i = 0; i < 3; ++i) {
        PlayerPrefs::SetInt("key" + std::to_string(i), i);
        PlayerPrefs::SaveSoon();
    }
    EXPECT_FALSE(std::filesystem::exists(PlayerPrefs::FilePath())) << "nothing written within the frame";
    w.Step();
    std::string written = Slurp(PlayerPrefs::FilePath());
    for (const char* key : {"key0", "key1", "key2"}) EXPECT_NE(written.find(key), std::string::npos) << key;
}

TEST(PlayerPrefsTest, ASaveAskedForIsMadeWhenTheWorldEndsBeforeItsFrameDoes) {
    TestWorld w;
    {
        World inner;
        inner.MakeCurrent();
        PlayerPrefs::SetInt("late", 7);
        PlayerPrefs::SaveSoon();
    }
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

TEST(AtomicWrite, KilledWriterLeavesTheOldOrTheNewFileWhole) {
    TestWorld w;
    auto file = w.dataDir / "record.txt";
    const std::string oldText(200000, 'o');
    WriteFileAtomic(file, oldText);
    const std::string newText(4000000, 'n');
    // Kill writers at different moments; each time the file must be one whole version.
    for (int delayUs : {0, 200, 1000, 3000, 8000}) {
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            for (;;) WriteFileAtomic(file, newText);
        }
        usleep(static_cast<useconds_t>(delayUs));
        kill(child, SIGKILL);
        int status = 0;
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
        signal(SIGXFSZ, SIG_IGN);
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
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "1: no error raised, 2: the error does not name the file";
    EXPECT_EQ(Slurp(file), "old");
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
    for (const Case& c : {Case{"ja_JP.UTF-8", "ja-JP"}, Case{"zh_TW.UTF-8", "zh-TW"}, Case{"en_US", "en-US"},
                          Case{"C", ""}, Case{"zh_HK.UTF-8@x", "zh-HK"}, Case{"", ""}})
        EXPECT_EQ(Host::LanguageTagFromLocale(c.locale), c.tag) << c.locale;
    Host::SetDeviceLanguageOverride("zh");
    EXPECT_EQ(Host::DeviceLanguage(), "zh");
    Host::SetDeviceLanguageOverride("");
}

}  // namespace
}  // namespace engine::test
