// The feedback the controls carry: sounds and pulses on use, and tints that reach every
// graphic inside a control.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/host/Vibrator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toggle.h"
#include "game/audio/VibrationManager.h"
#include "game/ui/ButtonEventReceiver.h"
#include "game/ui/SyncButtonColor.h"
#include "game/ui/SyncButtonPressedColor.h"
#include "game/ui/ToggleEventReceiver.h"
#include "tests/game/audio/SoundTestWorld.h"

namespace {

using engine::Color;
using engine::GameObject;

// The sound world's clips ("tone" an effect, "hello" a voice) and a vibrator that records.
struct FeedbackWorld : sound_test::SoundWorld {
    // Declared before previousSink, whose initialiser installs it: members are initialised in the
    // order of their declaration.
    std::shared_ptr<engine::RecordingVibrationSink> pulses =
        std::make_shared<engine::RecordingVibrationSink>();
    // SetSink returns the sink it replaces, which is kept here for the destructor to put back.
    std::shared_ptr<engine::VibrationSink> previousSink = engine::Vibrator::SetSink(pulses);

    FeedbackWorld() { sound->gameObject()->AddComponent<VibrationManager>(); }
    // The vibrator's sink outlives this world, so without this a later test would go on sending
    // its pulses to this recorder.
    ~FeedbackWorld() { engine::Vibrator::SetSink(previousSink); }

    // A control with a background and, inside it, an icon and a label of their own colours.
    template <class Control>
    Control* MakeControl(GameObject*& root) {
        // The new object is handed back through root, and tests add the component under test to it
        // afterwards. That way the component finds the control and both children already in place.
        root = GameObject::Create("Control");
        root->AddComponent<engine::RectTransform>();
        auto* background = root->AddComponent<engine::Image>();
        auto* control = root->AddComponent<Control>();
        // The control's own tint goes to the background alone, so a colour change on the children
        // must come from the component under test.
        control->targetGraphic = background;
        for (auto [name, color] : {std::pair{"Icon", kIcon}, std::pair{"Label", kLabel}}) {
            GameObject* child = GameObject::Create(name);
            child->transform()->SetParent(root->transform());
            child->AddComponent<engine::RectTransform>();
            child->AddComponent<engine::Image>()->color = color;
        }
        return control;
    }
    Color ColorOf(GameObject* root, const char* child) {
        // Reads the colour stored in the Image. The child must exist under that name, as the
        // result of Find is used unchecked.
        return root->transform()->Find(child)->gameObject()->GetComponent<engine::Image>()->color;
    }

    // Neither colour is white or grey, so a tint multiplied into it can be told apart from a tint
    // that overwrites it.
    static constexpr Color kIcon{1, 0.5f, 0.25f, 1};
    static constexpr Color kLabel{0.2f, 0.4f, 0.8f, 1};
};

// Compares channel by channel with a small tolerance, as a fade arrives at its end through rounded
// steps.
void ExpectColor(Color actual, Color expected, const char* what) {
    EXPECT_NEAR(actual.r, expected.r, 1e-4f) << what;
    EXPECT_NEAR(actual.g, expected.g, 1e-4f) << what;
    EXPECT_NEAR(actual.b, expected.b, 1e-4f) << what;
    EXPECT_NEAR(actual.a, expected.a, 1e-4f) << what;
}

TEST(ButtonFeedback, AVoiceListWithoutAClickSoundPlaysOnlyTheVoiceThenTheVibration) {
    FeedbackWorld w;
    GameObject* root = nullptr;
    auto* button = w.MakeControl<engine::Button>(root);
    auto* receiver = root->AddComponent<ButtonEventReceiver>();
    // With a single name in the list the random pick is certain, so the test can expect "hello".
    receiver->randomPlayVoiceFilenames = {"hello"};
    receiver->vibrationType = VibrationType::Once;
    button->Press();
    EXPECT_EQ(w.sound->VoiceSourceList().size(), 1u);
    EXPECT_EQ(w.sound->VoiceSourceList().front().name, "hello");
    EXPECT_TRUE(w.sound->SESourceList().empty()) << "no effect is set";
    EXPECT_EQ(w.pulses->requests.size(), 1u) << "one pulse";
}

TEST(ToggleFeedback, OnlyTurningOnSoundsAndPulses) {
    FeedbackWorld w;
    GameObject* root = nullptr;
    auto* toggle = w.MakeControl<engine::Toggle>(root);
    // Turned off before the receiver is added, so SetIsOn(true) is a real change and nothing has
    // been counted before it.
    toggle->SetIsOnWithoutNotify(false);
    auto* receiver = root->AddComponent<ToggleEventReceiver>();
    receiver->onClickPlaySEFilename = "tone";
    receiver->vibrationType = VibrationType::Once;
    toggle->SetIsOn(true);
    EXPECT_EQ(w.sound->SESourceList().size(), 1u);
    EXPECT_EQ(w.pulses->requests.size(), 1u);
    toggle->SetIsOn(false);
    EXPECT_EQ(w.sound->SESourceList().size(), 1u) << "turning off is silent";
    EXPECT_EQ(w.pulses->requests.size(), 1u) << "and still";
}

// The expected tint is the child's own colour times the disabled colour. On the way back the
// colour must equal the original exactly as set up, so the component has to remember it:
// multiplying the tinted colour by the normal tint would leave it dark.
TEST(SyncButtonColor, EveryChildGraphicFollowsTheDisabledTintAndBack) {
    FeedbackWorld w;
    GameObject* root = nullptr;
    auto* button = w.MakeControl<engine::Button>(root);
    root->AddComponent<SyncButtonColor>();
    const Color disabled = button->colors.disabledColor;
    w.Step();
    button->SetInteractable(false);
    // Waits a little longer than the fade, so the colour is compared at rest and not on the way.
    w.StepSeconds(button->colors.fadeDuration + 0.1f);
    ExpectColor(w.ColorOf(root, "Icon"), FeedbackWorld::kIcon * disabled, "the icon is tinted");
    ExpectColor(w.ColorOf(root, "Label"), FeedbackWorld::kLabel * disabled, "the label is tinted");
    button->SetInteractable(true);
    w.StepSeconds(button->colors.fadeDuration + 0.1f);
    ExpectColor(w.ColorOf(root, "Icon"), FeedbackWorld::kIcon, "the icon is back");
    ExpectColor(w.ColorOf(root, "Label"), FeedbackWorld::kLabel, "the label is back");
}

// No frame is stepped between showing the object and the first check, so a tint that fades in
// would fail it. The second check, a second later, catches a component that takes the tinted
// colour for the original and ends at icon x disabled x disabled.
TEST(SyncButtonColor, AButtonDisabledWhileHiddenShowsTheTintAtOnceWhenShown) {
    FeedbackWorld w;
    GameObject* root = nullptr;
    auto* button = w.MakeControl<engine::Button>(root);
    root->AddComponent<SyncButtonColor>();
    w.Step();
    // The object must be hidden before the button is disabled, otherwise the ordinary fade would
    // start.
    root->SetActive(false);
    button->SetInteractable(false);
    root->SetActive(true);
    const Color disabled = button->colors.disabledColor;
    ExpectColor(w.ColorOf(root, "Icon"), FeedbackWorld::kIcon * disabled, "tinted without a fade");
    w.StepSeconds(1);
    ExpectColor(w.ColorOf(root, "Icon"), FeedbackWorld::kIcon * disabled, "and not tinted twice");
}

// The handlers are called directly, without a pointer moving over the screen. The order of the
// rows matters: entering gives the pressed tint because the press from the first row has not been
// released yet.
TEST(SyncButtonPressedColor, PressDragOutAndBackInFadesToThePressedTintBackAndAgain) {
    FeedbackWorld w;
    GameObject* root = nullptr;
    auto* button = w.MakeControl<engine::Button>(root);
    auto* sync = root->AddComponent<SyncButtonPressedColor>();
    const Color pressed = FeedbackWorld::kIcon * button->colors.pressedColor;
    engine::PointerEventData e;
    using Handler = void (SyncButtonPressedColor::*)(engine::PointerEventData&);
    const struct {
        Handler event;
        Color icon;
        const char* what;
    } steps[] = {{&SyncButtonPressedColor::OnPointerDown, pressed, "down"},
                 {&SyncButtonPressedColor::OnPointerExit, FeedbackWorld::kIcon, "dragged out"},
                 {&SyncButtonPressedColor::OnPointerEnter, pressed, "back in"},
                 {&SyncButtonPressedColor::OnPointerUp, FeedbackWorld::kIcon, "released"}};
    for (const auto& step : steps) {
        (sync->*step.event)(e);
        // Each fade must be over before the next event, so every row starts from a settled colour.
        w.StepSeconds(sync->fadeDuration + 0.1f);
        ExpectColor(w.ColorOf(root, "Icon"), step.icon, step.what);
    }
}

}  // namespace
