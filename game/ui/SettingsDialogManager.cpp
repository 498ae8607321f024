/*
 * Runs the settings dialog, a scene of its own loaded over the current one. ShowDialog queues the
 * request and leaves the caller's callback in the local cache, from which Awake takes it. Awake
 * then fills the controls from the managers and sets Hide as the back action. A normal close goes
 * through Hide, which saves, and a frame later to Close, which runs the callback and unloads the
 * scene. Choosing another language leaves for Main instead, without running the callback. These
 * ways out check isHiding first, so that one does not start on top of another.
 */
#include "game/ui/SettingsDialogManager.h"

#include <exception>

#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/core/Time.h"
#include "engine/host/PlayerPrefs.h"
#include "game/audio/SoundManager.h"
#include "game/audio/VibrationManager.h"
#include "game/data/Const.h"
#include "game/data/LocalCacheManager.h"
#include "game/data/MelvraStorageManager.h"
#include "game/flow/TransitionManager.h"
#include "game/lang/LanguageManager.h"
#include "game/ui/BackButtonManager.h"
#include "game/ui/ButtonWithText.h"
#include "game/ui/DialogManager.h"
#include "platform/NativeUtils.h"
#include "sdk/KelvixUtils.h"
#include "util/TimedCalls.h"

namespace {

void SetActive(const engine::Ref<engine::GameObject>& go, bool active) {
    if (go) go->SetActive(active);
}

}  // namespace

void SettingsDialogManager::ShowDialog(Action callback) {
    DialogManager::ShowDialog(
        [callback = ActionExtensions::OrEmpty(std::move(callback))] {
            // Stored inside the queued action, so a request still waiting does not replace the
            // callback of an open dialog.
            LocalCacheManager::Save(CallbackTag, callback);
            if (auto* transitions = TransitionManager::Instance())
                transitions->LoadSceneAdditive(GameScenes::SettingsDialog, SceneType::Default);
        },
        DialogCategory::Other);
}

void SettingsDialogManager::Awake() {
    // Falls back to an empty action when no callback was stored, so Close can call it untested.
    callback = ActionExtensions::OrEmpty(
        LocalCacheManager::Load<Action>(CallbackTag, ActionExtensions::EmptyAction()));
    const engine::Ref<SettingsDialogManager> self(this);

    BindVolumeSlider(sliderSE.get(), SoundType::SE);
    BindVolumeSlider(sliderBGM.get(), SoundType::BGM);

    if (vibrationToggle) {
        if (auto* vibration = VibrationManager::Instance())
            vibrationToggle->SetIsOnWithoutNotify(vibration->IsEnable());
        // The pulse answers the switch itself: the stored switch is still off until the dialog
        // closes, so it must not gate this one.
        vibrationToggle->onValueChanged.AddListener([](bool on) {
            if (on) NativeUtils::PlayVibrationOnce();
        });
    }

    LanguageManager* language = LanguageManager::Instance();
    if (language) currentLanguage = language->GetDeviceLanguageDataType();
    const int current = static_cast<int>(currentLanguage);
    // A button's index is the language's number in LanguageDataType, compared and stored as such,
    // so the array has to be in that order.
    for (size_t i = 0; i < languageButtonArray.size(); ++i) {
        engine::Button* button = languageButtonArray[i].get();
        if (!button) continue;
        // A plain button keeps its own label; a ButtonWithText gets the word whose id is
        // FirstLanguageNameWordId + i.
        if (auto* withText = dynamic_cast<ButtonWithText*>(button); withText && language)
            withText->SetText(language->GetWordUI(FirstLanguageNameWordId + static_cast<int>(i)));
        button->onClick.AddListener([self, i] {
            if (self) self->OnSelectLanguage(static_cast<int>(i));
        });
    }
    for (size_t i = 0; i < selectedLanguageIconArray.size(); ++i)
        SetActive(selectedLanguageIconArray[i], static_cast<int>(i) == current);

    SetActive(officialPanel, currentLanguage == LanguageDataType::Japan);
    if (lineButton) lineButton->onClick.AddListener(&SettingsDialogManager::OnOpenLine);
    if (twitterButton) twitterButton->onClick.AddListener(&SettingsDialogManager::OnOpenTwitter);

    // The first back action of this dialog; the language page adds its own above it.
    if (auto* back = BackButtonManager::Instance())
        back->SetAction([self] {
            if (self) self->Hide();
        });

    // A missing key counts as 0, so the tip shows until the button has been used once.
    SetActive(otherGamesRedTip, engine::PlayerPrefs::GetInt(RedTipKey, 0) == 0);
    if (Btn_OtherGames)
        Btn_OtherGames->onClick.AddListener([self] {
            if (self) self->OnOpenOtherGames();
        });
}

// Zero switches the channel off and any other value on again, so a channel silenced here
// comes back with its slider.
void SettingsDialogManager::BindVolumeSlider(engine::Slider* slider, SoundType type) {
    SoundManager* sound = SoundManager::Instance();
    if (!slider || !sound) return;
    // Volume is a fraction while the slider runs up to maxValue: 0.7 stands at 7 of 10, and moving
    // to 3 gives 0.3. Set without notice, as showing the present volume is not a change by the
    // player.
    slider->SetValueWithoutNotify(sound->GetVolume(type) * slider->maxValue);
    slider->onValueChanged.AddListener([slider = engine::Ref<engine::Slider>(slider), type](float v) {
        SoundManager* sound = SoundManager::Instance();
        if (!sound || !slider) return;
        if (v == 0 && sound->IsEnabled(type))
            sound->EnabledSound(type, false);
        else if (v != 0 && !sound->IsEnabled(type))
            sound->EnabledSound(type, true);
        sound->ChangeVolume(type, slider->maxValue > 0 ? v / slider->maxValue : 0);
    });
}

void SettingsDialogManager::ShowLanguagePage(bool show) {
    SetActive(settingsPanel, !show);
    SetActive(languagePanel, show);
}

void SettingsDialogManager::OnOpenLanguage() {
    ShowLanguagePage(true);
    // Put on top of the dialog's action, so that going back first returns to the settings page and
    // only then closes the dialog.
    if (auto* back = BackButtonManager::Instance())
        back->SetAction([self = engine::Ref<SettingsDialogManager>(this)] {
            if (self) self->ShowLanguagePage(false);
        });
}

void SettingsDialogManager::OnCloseLanguage() {
    // Goes through the back stack rather than hiding the page directly, so the page's entry leaves
    // the stack too.
    if (auto* back = BackButtonManager::Instance()) back->PopAction();
}

void SettingsDialogManager::OnSelectLanguage(int index) {
    if (isHiding) return;
    if (index == static_cast<int>(currentLanguage)) {
        OnCloseLanguage();
        return;
    }
    isHiding = true;
    // Leaving for Main is not a dismissal: what was set on the main page is kept too.
    SaveSettings();
    // UpdateLang is given no language, so the choice is stored before it is called.
    MelvraStorageManager::Save(MelvraStorageFilename::Settings_Data, Const::LanguageDataTypeTag, index);
    if (auto* language = LanguageManager::Instance()) language->UpdateLang();
    LocalCacheManager::Remove(Const::FirstPlayTag);
    // The queued dialogs and the back actions belong to the scenes being left; an action kept here
    // would point at a dialog that is gone.
    DialogManager::ResetAll();
    if (auto* back = BackButtonManager::Instance()) back->DestroyAllAction();
    if (auto* transitions = TransitionManager::Instance()) transitions->LoadScene(GameScenes::Main);
    engine::Time::SetTimeScale(1);
}

void SettingsDialogManager::OnOpenLine() { KelvixUtils::OpenUrl(Const::LineURL); }
void SettingsDialogManager::OnOpenTwitter() { KelvixUtils::OpenUrl(Const::TwitterURL); }

void SettingsDialogManager::OnOpenOtherGames() {
    // Stored before the other games are opened, so the tip stays off even if the app does not come
    // back.
    engine::PlayerPrefs::SetInt(RedTipKey, 1);
    engine::PlayerPrefs::Save();
    SetActive(otherGamesRedTip, false);
    KelvixUtils::OpenMoreGames();
}

void SettingsDialogManager::OnHide() {
    if (auto* back = BackButtonManager::Instance()) back->PopAction();
}

void SettingsDialogManager::SaveSettings() const {
    // A failed save is logged and goes no further, so both callers can still close the dialog or
    // change the language.
    try {
        if (auto* sound = SoundManager::Instance()) {
            sound->SaveVolumeBGM();
            sound->SaveVolumeSE();
        }
        if (auto* vibration = VibrationManager::Instance(); vibration && vibrationToggle)
            vibration->SaveEnable(vibrationToggle->isOn);
    } catch (const std::exception& e) {
        engine::Log::Warning(std::string("SettingsDialogManager: the settings could not be saved (") +
                             e.what() + ")");
    }
}

void SettingsDialogManager::Hide() {
    if (isHiding) return;
    DialogManagerParent::Hide();
    SaveSettings();
    // The reference is tested because the dialog may be gone when the frame has passed.
    TimedCalls::CallWaitForOneFrame(this, [self = engine::Ref<SettingsDialogManager>(this)] {
        if (self) self->Close();
    });
}

void SettingsDialogManager::Close() {
    DialogManager::HideDialog();
    // Runs before the unloading is asked for, while this object still exists.
    callback();
    if (auto* transitions = TransitionManager::Instance())
        transitions->UnloadScene(GameScenes::SettingsDialog);
}

void SettingsDialogManager::OnApplicationPause(bool paused) {
    // Closes within this call, without Hide's wait of a frame and without SaveSettings.
    if (!paused || isHiding) return;
    isHiding = true;
    // The dialog's own close, and the language page's above it when that page is open.
    if (auto* back = BackButtonManager::Instance()) {
        // The entries are dropped, not run, because Close is called directly below.
        if (languagePanel && languagePanel->activeSelf()) back->DestroyOneAction();
        back->DestroyOneAction();
    }
    Close();
}

RADISH_COMPONENT(SettingsDialogManager, DialogManagerParent) {
    t.Field("sliderSE", &SettingsDialogManager::sliderSE)
        .Field("sliderBGM", &SettingsDialogManager::sliderBGM)
        .Field("vibrationToggle", &SettingsDialogManager::vibrationToggle)
        .Field("settingsPanel", &SettingsDialogManager::settingsPanel)
        .Field("languagePanel", &SettingsDialogManager::languagePanel)
        .Field("languageButtonArray", &SettingsDialogManager::languageButtonArray)
        .Field("selectedLanguageIconArray", &SettingsDialogManager::selectedLanguageIconArray)
        .Field("officialPanel", &SettingsDialogManager::officialPanel)
        .Field("lineButton", &SettingsDialogManager::lineButton)
        .Field("twitterButton", &SettingsDialogManager::twitterButton)
        .Field("Btn_OtherGames", &SettingsDialogManager::Btn_OtherGames)
        .Field("otherGamesRedTip", &SettingsDialogManager::otherGamesRedTip)
        .Method("OnOpenLanguage", &SettingsDialogManager::OnOpenLanguage)
        .Method("OnCloseLanguage", &SettingsDialogManager::OnCloseLanguage)
        .Method("OnHide", &SettingsDialogManager::OnHide);
}
