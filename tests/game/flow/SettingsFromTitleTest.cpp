// The whole game headless: a player on an English device opens the settings from the title,
// picks Japanese, and the title comes back in Japanese.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/host/Host.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIScreen.h"
#include "engine/ui/UISystem.h"
#include "game/data/Const.h"
#include "game/data/MelvraStorageManager.h"
#include "game/flow/InitializeAppSettings.h"
#include "game/lang/LanguageManager.h"
#include "game/ui/DialogManager.h"
#include "tests/support/TestWorld.h"

namespace {

// Starts from a clean save on an English device. Storage, dialogs, screen size and device language
// are shared by the whole process, so the destructor puts them all back for the next test.
struct GameWorld : engine::test::TestWorld {
    GameWorld() {
        engine::Host::SetDeviceLanguageOverride("en-US");
        MelvraStorageManager::Reset();
        DialogManager::ResetAll();
        // Gives the headless run a fixed portrait screen, so the positions that TapOn works out do
        // not depend on the machine.
        engine::UIScreen::SetSize({750, 1334});
    }
    ~GameWorld() {
        engine::UIScreen::SetSize({});
        engine::Host::SetDeviceLanguageOverride("");
        DialogManager::ResetAll();
        MelvraStorageManager::Reset();
    }
    // Taps the middle of a visible object, as a finger would.
    void TapOn(const std::string& path) {
        // Waits first, because dialogs and scenes need some frames to appear and a tap on a hidden
        // object would reach nothing.
        ASSERT_TRUE(StepUntil([&] { return world.Find(path) && world.Find(path)->activeInHierarchy(); }, 120))
            << path << " does not show";
        // An object that has just appeared may not have been laid out yet, so the layout is
        // brought up to date before its rectangle is read.
        world.System<engine::UISystem>().Layout();
        engine::Rect r = world.Find(path)->GetComponent<engine::RectTransform>()->ScreenRect();
        // A rectangle at x 100 with width 50 is tapped at x 125.
        Tap({r.x + r.width / 2, r.y + r.height / 2});
        Step(30);
    }
    std::string TitleName() {
        return world.Find("Canvas/Title/TitleImage/Name")->GetComponent<engine::Text>()->text;
    }
};

TEST(SettingsFromTitle, ChoosingJapaneseBringsTheTitleBackInJapanese) {
    GameWorld w;
    InitializeAppSettings::Initialize();
    w.LoadScene("InitScene");
    // The name object can exist before its text is filled in, so ten more steps follow before the
    // English name is read.
    ASSERT_TRUE(w.StepUntil([&] { return w.world.Find("Canvas/Title/TitleImage/Name") != nullptr; }, 240));
    w.Step(10);
    const std::string english = w.TitleName();

    w.TapOn("Canvas/Title/SettingsButton");
    w.TapOn("SettingsDialog/Window/Panel/LanguageButton");
    w.TapOn("SettingsDialog/Window/LanguagePanel/Language0");
    // Both conditions are needed: the title's name must be found again, and the dialog must have
    // closed.
    ASSERT_TRUE(w.StepUntil(
        [&] { return !w.world.Find("SettingsDialog") && w.world.Find("Canvas/Title/TitleImage/Name"); },
        120));
    w.Step(10);

    // Read back through the storage, not from the manager, to show that the choice would outlast
    // this run.
    EXPECT_EQ(
        MelvraStorageManager::Load<int>(MelvraStorageFilename::Settings_Data, Const::LanguageDataTypeTag),
        static_cast<int>(LanguageDataType::Japan))
        << "the choice is in the settings file";
    LanguageManager* language = LanguageManager::Instance();
    ASSERT_EQ(language->CurrentLanguage(), LanguageDataType::Japan);
    // Compared with the word table, so a new translation does not break the test. The check
    // against the English name below catches a title that never changed.
    EXPECT_EQ(w.TitleName(), language->GetWordUI(201)) << "the title reads the loaded Japanese word table";
    EXPECT_NE(w.TitleName(), english);
    EXPECT_TRUE(w.world.Find("Canvas/Title")->activeInHierarchy()) << "the title shows";
}

}  // namespace
