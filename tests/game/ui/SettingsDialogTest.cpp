// The settings dialog as the game ships it, over a stand-in main scene: volumes, vibration,
// the language page, the dismissal in the background and the more-games dot.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/host/Host.h"
#include "engine/host/PlayerPrefs.h"
#include "engine/host/UrlOpener.h"
#include "engine/host/Vibrator.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UIScreen.h"
#include "game/audio/SoundManager.h"
#include "game/audio/VibrationManager.h"
#include "game/data/Const.h"
#include "game/data/LocalCacheManager.h"
#include "game/data/MelvraStorageManager.h"
#include "game/flow/InitializeAppSettings.h"
#include "game/flow/TransitionManager.h"
#include "game/lang/LanguageManager.h"
#include "game/ui/BackButtonManager.h"
#include "game/ui/DialogManager.h"
#include "game/ui/SettingsDialogManager.h"
#include "tests/support/TestWorld.h"

namespace {

using engine::GameObject;
using File = MelvraStorageFilename;
constexpr GameScenes kSettings = GameScenes::SettingsDialog;
const std::string kPanel = "SettingsDialog/Window/Panel/";

// Starts the game's services on emptied storage and gives the tests short ways to open the dialog,
// wait for it to close and read what it saved. Vibrations and links go to recording sinks, so a
// test can count them and nothing reaches the device or a browser.
struct SettingsWorld : engine::test::TestWorld {
    std::shared_ptr<engine::RecordingVibrationSink> pulses =
        std::make_shared<engine::RecordingVibrationSink>();
    std::shared_ptr<engine::VibrationSink> previousSink;
    std::shared_ptr<engine::RecordingUrlSink> links = std::make_shared<engine::RecordingUrlSink>();
    std::shared_ptr<engine::UrlSink> previousLinks;
    // Counts how often the close callback given in Open has run; tests expect 1 after a normal
    // close and 0 when Main is reloaded.
    int closed = 0;

    // `stored` seeds the settings file before the services start (a stored language, say).
    explicit SettingsWorld(const std::function<void()>& stored = [] {}) {
        engine::Resources::SetRoots(
            {RADISH_TEST_FIXTURES_DIR "/settings", RADISH_GENERATED_CONTENT_DIR, RADISH_CONTENT_DIR});
        engine::Host::SetDeviceLanguageOverride("en-US");
        // These stores are static and may hold what an earlier test left. They are emptied before
        // stored() runs, or the seeded values would be erased with the rest, and stored() runs
        // before Initialize, or the services would start without them.
        MelvraStorageManager::Reset();
        engine::PlayerPrefs::DeleteAll();
        DialogManager::ResetAll();
        LocalCacheManager::Clear();
        previousSink = engine::Vibrator::SetSink(pulses);
        previousLinks = engine::UrlOpener::SetSink(links);
        engine::UIScreen::SetSize({750, 1334});
        stored();
        InitializeAppSettings::Initialize();
        Step();
    }
    // Puts the static state back for the next world. Some tests end with the dialog still open, so
    // the dialogs are reset here too, and the time scale returns to 1 because one test stops it.
    ~SettingsWorld() {
        engine::UIScreen::SetSize({});
        engine::Vibrator::SetSink(previousSink);
        engine::UrlOpener::SetSink(previousLinks);
        engine::Host::SetDeviceLanguageOverride("");
        DialogManager::ResetAll();
        LocalCacheManager::Clear();
        MelvraStorageManager::Reset();
        engine::Time::SetTimeScale(1);
    }

    // The dialog is a scene of its own and needs some frames to load, so this steps until the
    // transition manager lists it. Each call adds one more count to closed when that dialog
    // closes.
    SettingsDialogManager& Open() {
        SettingsDialogManager::ShowDialog([this] { ++closed; });
        EXPECT_TRUE(StepUntil([&] { return TransitionManager::Instance()->Exists(kSettings); }, 10))
            << "it opens";
        return *world.Find("SettingsDialog")->GetComponent<SettingsDialogManager>();
    }
    // Waits for both the scene to be gone and the transition manager to have dropped it. It
    // returns false when the wait runs out, so callers assert on it before they read what closing
    // has saved.
    bool Closed() {
        return StepUntil(
            [&] {
                return !world.GetSceneByName("SettingsDialog") &&
                       !TransitionManager::Instance()->Exists(kSettings);
            },
            10);
    }
    // An exception names the missing path, and googletest reports it as a failure of the running
    // test.
    template <class C>
    C& Control(const std::string& path) {
        GameObject* go = world.Find(kPanel + path);
        if (!go) throw std::runtime_error("no " + path);
        return *go->GetComponent<C>();
    }
    // An empty result means that nothing was ever saved, which differs from a saved 0 or false. So
    // EXPECT_FALSE(Stored(...)) checks that there is no value, while EXPECT_FALSE(*Stored(...))
    // checks that the saved value is false.
    template <class T>
    std::optional<T> Stored(const std::string& tag) {
        if (!MelvraStorageManager::Exists(File::Settings_Data, tag)) return std::nullopt;
        return MelvraStorageManager::Load<T>(File::Settings_Data, tag);
    }
    SoundManager& Sound() { return *SoundManager::Instance(); }
    BackButtonManager& Back() { return *BackButtonManager::Instance(); }
};

TEST(SettingsDialog, TheSoundSliderAtZeroSwitchesEffectsOffAndMovingUpOnAgain) {
    SettingsWorld w;
    SettingsDialogManager& dialog = w.Open();
    engine::Slider& slider = *dialog.sliderSE;
    // Nothing was stored beforehand, so the slider stands at its full default volume.
    EXPECT_FLOAT_EQ(slider.value(), slider.maxValue) << "the slider shows the volume";
    slider.SetValue(0);
    EXPECT_FALSE(w.Sound().IsEnabled(SoundType::SE));
    EXPECT_FLOAT_EQ(w.Sound().GetVolume(SoundType::SE), 0);
    // The volume is the slider's share of its maximum, so 0.3 of maxValue reads back as 0.3
    // whatever the slider's range is.
    slider.SetValue(slider.maxValue * 0.3f);
    EXPECT_TRUE(w.Sound().IsEnabled(SoundType::SE));
    EXPECT_NEAR(w.Sound().GetVolume(SoundType::SE), 0.3f, 1e-5f);
    // The music slider follows the same rule on its own channel.
    dialog.sliderBGM->SetValue(0);
    EXPECT_FALSE(w.Sound().IsEnabled(SoundType::BGM));
    EXPECT_TRUE(w.Sound().IsEnabled(SoundType::SE));
    EXPECT_FALSE(w.Stored<float>(SoundManager::VolumeSETag)) << "nothing is saved while it is open";
    // Closing is what writes the volumes. Both channels are written, including the music's 0,
    // which is a saved value and not a missing one.
    dialog.OnHide();
    ASSERT_TRUE(w.Closed());
    EXPECT_NEAR(*w.Stored<float>(SoundManager::VolumeSETag), 0.3f, 1e-5f);
    EXPECT_FLOAT_EQ(*w.Stored<float>(SoundManager::VolumeBGMTag), 0);
    EXPECT_EQ(w.closed, 1) << "the opener hears of it once";
    EXPECT_FALSE(DialogManager::IsShowing());
}

TEST(SettingsDialog, SwitchingVibrationOnPulsesOnceAndIsSavedOnlyOnClose) {
    // Stored as off, so that the toggle opens off and the first SetIsOn(true) is a real change.
    SettingsWorld w([] { MelvraStorageManager::Save(File::Settings_Data, Const::VibrationTag, false); });
    SettingsDialogManager& dialog = w.Open();
    engine::Toggle& toggle = *dialog.vibrationToggle;
    EXPECT_FALSE(toggle.isOn);
    toggle.SetIsOn(true);
    EXPECT_EQ(w.pulses->requests.size(), 1u)
        << "the pulse answers the switch while the stored one is still off";
    EXPECT_FALSE(*w.Stored<bool>(Const::VibrationTag)) << "not saved yet";
    // The manager still holds the old setting while the dialog is open, so the pulse just counted
    // did not depend on it.
    EXPECT_FALSE(VibrationManager::Instance()->IsEnable());
    // On, off, on gives two pulses in all, and the last state, on, is the one saved at the close.
    toggle.SetIsOn(false);
    toggle.SetIsOn(true);
    EXPECT_EQ(w.pulses->requests.size(), 2u) << "turning off pulses nothing";
    w.Key(engine::KeyCode::Escape);  // the back key closes it as the button does
    ASSERT_TRUE(w.Closed());
    EXPECT_TRUE(*w.Stored<bool>(Const::VibrationTag));
    EXPECT_TRUE(VibrationManager::Instance()->IsEnable());
}

TEST(SettingsDialog, GoingToTheBackgroundClosesWithoutSaving) {
    SettingsWorld w;
    SettingsDialogManager& dialog = w.Open();
    // Opens the language page too, so that two back actions are waiting when the pause comes and
    // both have to be removed.
    dialog.OnOpenLanguage();
    dialog.sliderSE->SetValue(0);
    dialog.vibrationToggle->SetIsOn(false);
    // The pause alone dismisses the dialog; nothing calls OnHide here. The opener is still told
    // once, but the slider and the toggle changed above are given up.
    w.world.SendApplicationPause(true);
    w.Step();
    w.world.SendApplicationPause(false);
    ASSERT_TRUE(w.Closed());
    EXPECT_EQ(w.closed, 1);
    EXPECT_FALSE(DialogManager::IsShowing());
    EXPECT_TRUE(w.Back().backActionStack.empty())
        << "neither the page's nor the dialog's close is left behind";
    // Neither tag exists in storage, so not even the old values were written.
    EXPECT_FALSE(w.Stored<float>(SoundManager::VolumeSETag));
    EXPECT_FALSE(w.Stored<bool>(Const::VibrationTag));
}

TEST(SettingsDialog, TheSameLanguageOnlyClosesThePage) {
    SettingsWorld w;
    SettingsDialogManager& dialog = w.Open();
    dialog.OnOpenLanguage();
    // One action closes the dialog and the other the page. Choosing a language on the page takes
    // only the page's action off.
    ASSERT_EQ(w.Back().backActionStack.size(), 2u);
    EXPECT_TRUE(dialog.selectedLanguageIconArray[1]->activeSelf()) << "English is marked";
    EXPECT_FALSE(dialog.selectedLanguageIconArray[0]->activeSelf());
    EXPECT_FALSE(dialog.officialPanel->activeSelf()) << "the social pages are for Japanese";
    // Button 1 is English, the language already in use from the en-US device. The press goes back
    // to the settings and stores no choice, so the device's language keeps deciding.
    dialog.languageButtonArray[1]->Press();
    EXPECT_TRUE(dialog.settingsPanel->activeSelf());
    EXPECT_FALSE(dialog.languagePanel->activeSelf());
    EXPECT_EQ(w.Back().backActionStack.size(), 1u);
    EXPECT_FALSE(w.Stored<int>(Const::LanguageDataTypeTag));
    // Gives a close or a reload a few frames to show itself before the scene is looked up.
    w.Step(3);
    EXPECT_TRUE(w.world.GetSceneByName("SettingsDialog")) << "the dialog stays";
}

TEST(SettingsDialog, AnotherLanguageReloadsMainWithTheTitleAndNothingQueued) {
    SettingsWorld w;
    // Saved so that its removal can be seen. The check below asks only whether the tag exists, so
    // the value does not matter.
    LocalCacheManager::Save(Const::FirstPlayTag, false);
    SettingsDialogManager& dialog = w.Open();
    DialogManager::ShowDialog([] {});  // a dialog waiting behind the settings
    // Stops time to show that changing the language starts it again; Main would otherwise reload
    // with the scale still at 0.
    engine::Time::SetTimeScale(0);
    dialog.OnOpenLanguage();
    // No frame runs between this press and the wait for Main, so everything checked in between is
    // done within the press: the choice stored, the words loaded, the dialogs and back actions
    // dropped and the time scale reset.
    dialog.languageButtonArray[static_cast<int>(LanguageDataType::Japan)]->Press();
    EXPECT_EQ(*w.Stored<int>(Const::LanguageDataTypeTag), static_cast<int>(LanguageDataType::Japan));
    EXPECT_EQ(LanguageManager::Instance()->CurrentLanguage(), LanguageDataType::Japan);
    EXPECT_EQ(LanguageManager::Instance()->GetWordUI(801), "設定") << "the Japanese words are loaded";
    EXPECT_FALSE(LocalCacheManager::Exists(Const::FirstPlayTag)) << "Main shows its title picture again";
    EXPECT_FALSE(DialogManager::IsShowing());
    EXPECT_FALSE(DialogManager::ExistsDialog());
    EXPECT_TRUE(w.Back().backActionStack.empty());
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);
    ASSERT_TRUE(w.StepUntil([&] { return w.world.Find("MainStandIn") != nullptr; }, 10)) << "Main reloads";
    EXPECT_FALSE(w.world.GetSceneByName("SettingsDialog"));
    EXPECT_FALSE(TransitionManager::Instance()->Exists(kSettings)) << "and the dialog is no longer listed";
    // The queued and open dialogs are thrown away rather than closed, so their callbacks do not
    // run.
    EXPECT_EQ(w.closed, 0) << "the opener is gone with the old Main";
}

TEST(SettingsDialog, AStoredLanguageOutOfRangeReadsAsTheDeviceLanguage) {
    // Tries values on both sides of the range. Each turn builds a new world, whose destructor
    // clears the stored number before the next one is seeded.
    for (int stored : {-1, 4, 99}) {
        SettingsWorld w([stored] {
            MelvraStorageManager::Save(File::Settings_Data, Const::LanguageDataTypeTag, stored);
        });
        SettingsDialogManager& dialog = w.Open();
        // Icon 1 is English. The dialog's mark and the language manager are checked separately, as
        // both must fall back to the same language.
        EXPECT_TRUE(dialog.selectedLanguageIconArray[1]->activeSelf())
            << stored << ": English, as the device";
        EXPECT_EQ(LanguageManager::Instance()->CurrentLanguage(), LanguageDataType::English) << stored;
    }
}

TEST(SettingsDialog, TheMoreGamesDotStaysHiddenAfterTheFirstUse) {
    SettingsWorld w;
    SettingsDialogManager& dialog = w.Open();
    // The fixture has deleted the preferences, so the dot shows as it does for a new player.
    EXPECT_TRUE(dialog.otherGamesRedTip->activeSelf());
    dialog.Btn_OtherGames->Press();
    EXPECT_FALSE(dialog.otherGamesRedTip->activeSelf());
    ASSERT_EQ(w.links->opened.size(), 1u) << "the publisher's page opens";
    dialog.OnHide();
    ASSERT_TRUE(w.Closed());
    // Reading the preferences again from disk drops what is only in memory, so the 1 that follows
    // was really written.
    engine::PlayerPrefs::Reload();
    EXPECT_EQ(engine::PlayerPrefs::GetInt(SettingsDialogManager::RedTipKey), 1) << "kept on disk";
    // A second dialog in the same world has its own dot object, so its hidden state comes from the
    // preference.
    EXPECT_FALSE(w.Open().otherGamesRedTip->activeSelf()) << "opened again";
}

}  // namespace
