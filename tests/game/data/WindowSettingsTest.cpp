// The window's size and fullscreen state in the settings file, next to older settings.
#include <gtest/gtest.h>

#include "game/data/MelvraStorageManager.h"
#include "game/data/WindowSettings.h"
#include "tests/game/data/StorageTestWorld.h"

namespace {

TEST(WindowSettings, ASettingsFileFromBeforeGivesTheDefaultsAndKeepsItsEntries) {
    StorageTestWorld w;
    // The file holds one setting and no window entries, so the size and state loaded below are
    // defaults.
    const std::string before = R"({"target":[{"tag":"EnabledBGM","data":"{\"target\":[false]}"}]})";
    w.Write("Settings_Data", before);

    WindowSettings s = WindowSettings::Load();
    EXPECT_EQ(s.width, 450);
    EXPECT_EQ(s.height, 800);
    EXPECT_FALSE(s.fullscreen);
    EXPECT_EQ(w.Read("Settings_Data"), before) << "loading writes nothing";

    s.width = 900;
    s.height = 1600;
    s.fullscreen = true;
    s.Save();
    MelvraStorageManager::Reset();
    WindowSettings again = WindowSettings::Load();
    EXPECT_EQ(again.width, 900);
    EXPECT_EQ(again.height, 1600);
    EXPECT_TRUE(again.fullscreen);
    // The fallback passed is true, so a false can only come from the old entry, which the save has
    // kept.
    EXPECT_FALSE(
        MelvraStorageManager::LoadOrDefault(MelvraStorageFilename::Settings_Data, "EnabledBGM", true));
}

TEST(WindowSettings, SavingWhatIsStoredWritesNothing) {
    StorageTestWorld w;
    const std::string before = R"({"target":[{"tag":"EnabledBGM","data":"{\"target\":[false]}"}]})";
    w.Write("Settings_Data", before);
    // The loaded values are the defaults, which the file does not hold. Saving them unchanged must
    // not add window entries to it.
    WindowSettings::Load().Save();
    EXPECT_EQ(w.Read("Settings_Data"), before) << "the defaults it read back";

    WindowSettings wider = WindowSettings::Load();
    wider.width = 600;
    wider.Save();
    EXPECT_NE(w.Read("Settings_Data"), before);
    // The new starting point: 600 is now stored, so loading and saving it again has to leave this
    // text as it is.
    const std::string saved = w.Read("Settings_Data");
    WindowSettings::Load().Save();
    EXPECT_EQ(w.Read("Settings_Data"), saved) << "the size saved a moment ago";
}

TEST(WindowSettings, ASizeOutOfRangeIsNotUsed) {
    struct Case {
        // Zero and negative sides are refused, and so are positive sizes that are too small, like
        // 100x100, or too large, like a height of 100000.
        int width, height;
    } cases[] = {{0, 800}, {450, -1}, {100, 100}, {450, 100000}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        StorageTestWorld w;
        // Written straight to storage, past WindowSettings::Save, so it is loading that has to
        // refuse the size.
        MelvraStorageManager::Save(MelvraStorageFilename::Settings_Data, "WindowWidth", c.width);
        MelvraStorageManager::Save(MelvraStorageFilename::Settings_Data, "WindowHeight", c.height);
        WindowSettings s = WindowSettings::Load();
        EXPECT_EQ(s.width, 450);
        EXPECT_EQ(s.height, 800);
    }
}

}  // namespace
