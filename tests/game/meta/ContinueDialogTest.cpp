// The continue offer and the video notice, loaded from the game's own scenes over the meta
// fixtures' service object: countdowns on real time while the game is paused, the buttons
// and the back key, one callback per offer, and the labels in the game's language.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "engine/core/Content.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/flow/TransitionManager.h"
#include "game/lang/LanguageManager.h"
#include "game/lang/LineBreaks.h"
#include "game/lang/TextLocalizer.h"
#include "game/lang/TextWithFontChanger.h"
#include "game/meta/ContinueDialogManager.h"
#include "game/meta/UnableWatchVideoDialogManager.h"
#include "game/ui/BackButtonManager.h"
#include "game/ui/DialogManager.h"
#include "tests/game/meta/AdTestWorld.h"

namespace {

using engine::Time;
using meta_test::AdTestWorld;

constexpr GameScenes kContinue = GameScenes::ContinueDialog;
constexpr GameScenes kNotice = GameScenes::UnableWatchVideoDialog;

// Counts the answers of an offer and adds waits for scenes to open and close. The callbacks
// capture the world, so it has to outlive every offer it makes.
struct ContinueWorld : AdTestWorld {
    int yes = 0;
    int no = 0;

    TransitionManager& transitions() { return *TransitionManager::Instance(); }
    // Asks the engine whether the scene is there, while transitions().Exists() asks the manager's
    // own books. Opening and closing take several frames, so the waits below check both.
    bool Loaded(GameScenes scene) { return world.GetSceneByName(SceneName(scene)) != nullptr; }
    // Null once the scene is unloaded. Fetch it again after stepping instead of keeping the
    // pointer.
    ContinueDialogManager* Dialog() { return world.FindObjectOfType<ContinueDialogManager>(); }
    // Hidden at first, so found through the dialog.
    engine::GameObject* GiveUpButton() { return Dialog()->noButton->gameObject(); }

    // The stage controller's way in: the game paused, then the offer.
    void Offer() {
        // Set before the offer opens, so the whole countdown runs with game time standing still.
        Time::SetTimeScale(0);
        ContinueDialogManager::ShowDialog([this] { ++yes; }, [this] { ++no; });
        // A fatal assertion leaves only this method, not the test that called it.
        ASSERT_TRUE(StepUntil([&] { return transitions().Exists(kContinue) && Dialog(); }, 10))
            << "the offer did not open";
    }
    void WaitClosed(GameScenes scene) {
        ASSERT_TRUE(StepUntil([&] { return !Loaded(scene) && !transitions().Exists(scene); }, 30))
            << SceneName(scene) << " did not close";
    }
};

TEST(ContinueDialog, RefusalAppearsAtHalfTimeAndTheOfferRunsOutInRealTime) {
    ContinueWorld w;
    w.Offer();
    ASSERT_NE(w.GiveUpButton(), nullptr);
    // The fill image goes from 1 to 0 over the 4 seconds of the countdown.
    auto* gauge = w.world.Find("ContinueDialog/Panel/Gauge/Fill")->GetComponent<engine::Image>();
    EXPECT_FALSE(w.GiveUpButton()->activeSelf());
    EXPECT_EQ(w.BackStackSize(), 1u);

    w.StepSeconds(1.9f);
    EXPECT_FALSE(w.GiveUpButton()->activeSelf()) << "no way to refuse for the first half";
    // After 1.9 of 4 seconds 0.525 is left. The margin of 0.02 is worth 0.08 s, enough for the
    // frames spent on opening.
    EXPECT_NEAR(gauge->fillAmount, 1 - 1.9f / 4, 0.02f)
        << "the gauge empties on real time, the game is paused";
    // Now 2.1 s in, just past the half at which the refusal appears.
    w.StepSeconds(0.2f);
    EXPECT_TRUE(w.GiveUpButton()->activeSelf());

    w.StepSeconds(1.8f);  // 3.9 s
    EXPECT_TRUE(w.Loaded(kContinue));
    EXPECT_EQ(w.yes + w.no, 0);
    // The last tenth of a second runs out here, and the scene then has to unload without any
    // input.
    w.WaitClosed(kContinue);
    EXPECT_EQ(w.no, 1) << "time ran out: a refusal";
    EXPECT_EQ(w.yes, 0);
    EXPECT_EQ(Time::timeScale(), 0) << "the stage controller restores the time scale, not the offer";
    // The dialog queue and the back stack must both be released, or the next dialog would wait for
    // one that is gone.
    EXPECT_FALSE(DialogManager::IsShowing());
    EXPECT_EQ(w.BackStackSize(), 0u);
}

TEST(ContinueDialog, BackKeyAndGiveUpRefuseAndContinueAcceptsEachExactlyOnce) {
    struct Case {
        const char* how;
        bool accepts;
    };
    // Every way of answering gets a world of its own, so the counters start at 0 and at most one
    // of them may reach 1.
    for (Case c : {Case{"back key", false}, Case{"give-up button", false}, Case{"continue button", true}}) {
        SCOPED_TRACE(c.how);
        ContinueWorld w;
        w.Offer();
        std::string how = c.how;
        if (how == "back key") {
            w.Key(engine::KeyCode::Escape);
            w.Step();
        } else if (how == "give-up button") {
            // The button stays hidden for the first 2 seconds, so the tap has to wait for it; the
            // other two answers work at once.
            w.StepSeconds(2.5f);
            w.TapOn("ContinueDialog/Panel/GiveUpButton");
        } else {
            w.TapOn("ContinueDialog/Panel/ContinueButton");
        }
        // A second press in the frame before the dialog closes changes nothing.
        if (ContinueDialogManager* dialog = w.Dialog()) {
            EXPECT_TRUE(dialog->isHiding);
            dialog->OnYes();
            dialog->OnNo();
        }
        w.WaitClosed(kContinue);
        // The countdown lasts 4 s; if it went on after an answer, its refusal would arrive within
        // this wait and raise no to 1.
        w.StepSeconds(5);  // well past the countdown that was stopped
        EXPECT_EQ(w.yes, c.accepts ? 1 : 0);
        EXPECT_EQ(w.no, c.accepts ? 0 : 1);
        EXPECT_EQ(w.BackStackSize(), 0u);
    }
}

TEST(ContinueDialog, ContinuePressedTwiceRunsYesOnce) {
    ContinueWorld w;
    w.Offer();
    ContinueDialogManager* dialog = w.Dialog();
    dialog->OnYes();
    // Comes in the same frame as the first, with no step between, so the dialog must turn itself
    // deaf inside the first call.
    dialog->OnYes();
    w.WaitClosed(kContinue);
    EXPECT_EQ(w.yes, 1);
    EXPECT_EQ(w.no, 0);
}

TEST(ContinueDialog, WaitsForAnOpenDialogToClose) {
    ContinueWorld w;
    int otherShown = 0;
    // Takes the queue's only open place. Its show action merely counts, so nothing is loaded for
    // it.
    DialogManager::ShowDialog([&] { ++otherShown; }, DialogCategory::Other);
    // Calls the dialog directly because Offer() insists on its opening, and here it must not open
    // yet.
    ContinueDialogManager::ShowDialog([&] { ++w.yes; }, [&] { ++w.no; });
    w.Step(4);
    EXPECT_FALSE(w.Loaded(kContinue)) << "queued behind the open dialog";
    // Closing the first dialog lets the queue go on to the waiting offer, without a second
    // request.
    DialogManager::HideDialog();
    ASSERT_TRUE(w.StepUntil([&] { return w.Loaded(kContinue); }, 10));
    // The first dialog was shown once and not shown again when the queue moved on.
    EXPECT_EQ(otherShown, 1);
}

TEST(UnableWatchVideoDialog, OpensOutsideTheQueueAndClosesAfterItsAnimationWhilePaused) {
    for (bool byButton : {true, false}) {
        SCOPED_TRACE(byButton ? "close button" : "back key");
        ContinueWorld w;
        Time::SetTimeScale(0);
        // Keeps the queue occupied throughout, so a notice that went through it would never
        // appear.
        DialogManager::ShowDialog([] {}, DialogCategory::Other);  // another dialog is open
        UnableWatchVideoDialogManager::ShowDialog();
        ASSERT_TRUE(w.StepUntil([&] { return w.transitions().Exists(kNotice); }, 10));
        // The list must hold exactly the notice before its first entry is read.
        ASSERT_EQ(w.transitions().loadedSceneList.size(), 1u);
        // With this type the scene is left to be unloaded by the notice itself.
        EXPECT_EQ(w.transitions().loadedSceneList[0].first, SceneType::ManualUnloadOnly);
        w.StepSeconds(0.3f);  // the pop-in
        if (byButton) {
            w.TapOn("UnableWatchVideoDialog/Panel/CloseButton");
        } else {
            w.Key(engine::KeyCode::Escape);
            w.Step();
        }
        auto* dialog = w.world.FindObjectOfType<UnableWatchVideoDialogManager>();
        ASSERT_NE(dialog, nullptr);
        EXPECT_TRUE(dialog->isHiding);
        // Pressing only starts the hiding. The scene stays loaded until the animation ends, which
        // must happen although the time scale is 0.
        EXPECT_TRUE(w.Loaded(kNotice)) << "the hide animation plays first";
        w.WaitClosed(kNotice);
        EXPECT_TRUE(DialogManager::IsShowing()) << "the queue's dialog is not this one's business";
        EXPECT_EQ(w.BackStackSize(), 0u);
    }
}

// The words of a UI word sheet by id.
std::map<int, std::string> Words(const std::string& sheet) {
    std::string file = std::string(RADISH_CONTENT_DIR) + "/sheets/" + sheet + ".json";
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    std::map<int, std::string> words;
    for (auto& entry : engine::Content::ParseJson(text.str(), file))
        words[entry["id"].get<int>()] = entry["word"];
    return words;
}

TEST(VideoDialogs, LabelsShowTheInterfaceWordsOfTheGameLanguage) {
    struct Case {
        const char* lang;
        const char* sheet;
    };
    for (const Case& c : {Case{"ja", "UILangJapanData"}, Case{"en", "UILangEnglishData"}}) {
        // Set before the world is built, so it is in force when UpdateLang() picks the language.
        engine::Host::SetDeviceLanguageOverride(c.lang);
        auto words = Words(c.sheet);
        for (GameScenes scene : {kContinue, kNotice}) {
            SCOPED_TRACE(std::string(c.lang) + " " + SceneName(scene));
            ContinueWorld w;
            LanguageManager::Instance()->UpdateLang();
            if (scene == kContinue)
                w.Offer();
            else
                UnableWatchVideoDialogManager::ShowDialog();
            ASSERT_TRUE(w.StepUntil([&] { return w.Loaded(scene); }, 10));
            // One frame for the localizer to write its words into the labels.
            w.Step();
            auto* localizer = w.world.FindObjectOfType<TextLocalizer>();
            ASSERT_NE(localizer, nullptr);
            int labels = 0;
            for (auto& group : localizer->localizeDataArray)
                for (auto& entry : group.textLocalizeDataArray)
                    for (auto& text : entry.textArray) {
                        ASSERT_TRUE(text) << "word " << entry.localizeTextId << " names a label";
                        // Looking up an unknown id in the map yields an empty string, so this
                        // catches a missing word as well as an empty one.
                        EXPECT_FALSE(words[entry.localizeTextId].empty()) << "word " << entry.localizeTextId;
                        // The label holds the word after line-break treatment, so the sheet's word
                        // gets the same treatment before they are compared.
                        EXPECT_EQ(text->text, WithLineBreaks(words[entry.localizeTextId]))
                            << "word " << entry.localizeTextId;
                        ++labels;
                    }
            // Both dialogs have four labels. Without this count, empty arrays would let the loops
            // pass with nothing checked.
            EXPECT_EQ(labels, 4);
        }
    }
    engine::Host::SetDeviceLanguageOverride("");
}

}  // namespace
