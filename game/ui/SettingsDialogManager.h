#pragma once
// The settings dialog, opened from the title's settings control: the sound-effect and music
// volumes (a slider each; zero switches the channel off, moving up switches it on again), the
// vibration switch, the language page, the game's social pages (shown in Japanese only) and
// the publisher's page of further games with a red dot until it was used once. Volumes and
// vibration are saved when the dialog closes; sending the application to the background
// dismisses it without saving. Choosing another language saves it, applies it and reloads
// Main with the title, leaving no dialog queued and no back action behind.
//
// Its scene SettingsDialog is loaded additively (Default); the opener's callback passes
// through the run-time cache under CallbackTag.
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "game/audio/SoundType.h"
#include "game/lang/LanguageDataType.h"
#include "game/ui/DialogManagerParent.h"
#include "util/ActionExtensions.h"

class SettingsDialogManager : public DialogManagerParent {
public:
    static inline const std::string CallbackTag = "SettingsDialogCallback";
    // Player preference: 1 once the more-games button was used.
    static inline const std::string RedTipKey = "RedTipConst";
    // The interface words of the language names, each written in its own language, in
    // LanguageDataType order from this id on.
    static constexpr int FirstLanguageNameWordId = 810;

    // Scene settings. Each slider's maxValue is the top of its volume.
    engine::Ref<engine::Slider> sliderSE;
    engine::Ref<engine::Slider> sliderBGM;
    engine::Ref<engine::Toggle> vibrationToggle;
    engine::Ref<engine::GameObject> settingsPanel;
    engine::Ref<engine::GameObject> languagePanel;
    // One per language, in LanguageDataType order; a ButtonWithText shows the language's name.
    std::vector<engine::Ref<engine::Button>> languageButtonArray;
    std::vector<engine::Ref<engine::GameObject>> selectedLanguageIconArray;
    engine::Ref<engine::GameObject> officialPanel;
    engine::Ref<engine::Button> lineButton;
    engine::Ref<engine::Button> twitterButton;
    engine::Ref<engine::Button> Btn_OtherGames;
    engine::Ref<engine::GameObject> otherGamesRedTip;

    // Queues the dialog on DialogManager; `callback` runs once it has closed or was dismissed.
    static void ShowDialog(Action callback);

    // The creation step: the controls show the current settings and the dialog's close is
    // put on the back-button stack.
    void Awake() override;
    void OnApplicationPause(bool paused) override;

    void OnOpenLanguage();
    // Closes the language page through the back-button stack.
    void OnCloseLanguage();
    // The same language only closes the page; another one is saved, applied and Main reloads.
    void OnSelectLanguage(int index);
    static void OnOpenLine();
    static void OnOpenTwitter();
    void OnOpenOtherGames();
    // Closes the dialog through the back-button stack.
    void OnHide();
    // The base step and the saving at once; one frame later the queue's HideDialog, the
    // opener's callback and the unload.
    void Hide() override;

private:
    void BindVolumeSlider(engine::Slider* slider, SoundType type);
    void ShowLanguagePage(bool show);
    // A failed write is logged and the dialog goes on closing: a full disk must not keep it open.
    void SaveSettings() const;
    void Close();

    Action callback = ActionExtensions::EmptyAction();
    LanguageDataType currentLanguage = LanguageDataType::Japan;
};
