/*
 * Drives the quit question from the back key to its end, in a world set up as start-up leaves it.
 * A press with an empty back stack queues the dialog with DialogManager; once its turn comes, its
 * scene loads through TransitionManager, scaled time stops and its Hide goes on the back stack. A
 * second press or the keep-playing button closes it through that stack and time runs again, while
 * the quit button asks the world to quit. Loading and closing take several frames, so the tests
 * wait for each before checking.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Content.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/host/Host.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIScreen.h"
#include "engine/ui/UISystem.h"
#include "game/data/DataManager.h"
#include "game/flow/InitializeAppSettings.h"
#include "game/flow/TransitionManager.h"
#include "game/lang/LanguageManager.h"
#include "game/lang/TextLocalizer.h"
#include "game/lang/TextWithFontChanger.h"
#include "game/ui/ApplicationExitConfirmDialogManager.h"
#include "game/ui/BackButtonManager.h"
#include "game/ui/DialogManager.h"
#include "tests/support/TestWorld.h"
#include "util/TimedCalls.h"

namespace {

using engine::KeyCode;
using engine::Time;
using engine::test::TestWorld;

constexpr GameScenes kExit = GameScenes::ApplicationExitConfirmDialog;

// The game as start-up leaves it: the persistent service object (the dialogs' part of it, from
// the fixtures) and an event system.
struct ExitWorld : TestWorld {
    // The resource roots and the screen size are set before start-up runs, so that it works with
    // the fixtures' service object and this size. The event system comes last, and one frame lets
    // everything start.
    ExitWorld() {
        engine::Resources::SetRoots(
            {RADISH_TEST_FIXTURES_DIR "/dialogs", RADISH_GENERATED_CONTENT_DIR, RADISH_CONTENT_DIR});
        engine::UIScreen::SetSize({750, 1334});
        InitializeAppSettings::Initialize();
        ApplicationExitConfirmDialogManager::AnswerTheBackKey();
        engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
        Step();
    }
    // The screen size is static and outlives the world, so it is put back for the tests that
    // follow.
    ~ExitWorld() { engine::UIScreen::SetSize({}); }

    TransitionManager& transitions() { return *TransitionManager::Instance(); }
    BackButtonManager& back() { return *BackButtonManager::Instance(); }
    bool DialogLoaded() { return world.GetSceneByName("ApplicationExitConfirmDialog") != nullptr; }

    void PressBack() {
        // The key is only fed in here; the step that follows is the frame in which the game sees
        // it.
        Key(KeyCode::Escape);
        Step();
    }
    void WaitOpen() {
        // A failed ASSERT leaves this helper but not the test that called it, which goes on to its
        // own checks.
        ASSERT_TRUE(StepUntil([&] { return transitions().Exists(kExit); }, 10)) << "the dialog did not open";
    }
    void WaitClosed() {
        // The scene and the transition manager's entry for it must both be gone. Waiting for one
        // alone could let a test go on in the middle of the close.
        ASSERT_TRUE(StepUntil([&] { return !DialogLoaded() && !transitions().Exists(kExit); }, 10))
            << "the dialog did not close";
    }
    // Taps the centre of an object of the dialog, as a finger would.
    void TapOn(const std::string& path) {
        engine::GameObject* go = world.Find(path);
        ASSERT_NE(go, nullptr) << path;
        // The layout is brought up to date first, as the screen rectangle read next depends on it.
        world.System<engine::UISystem>().Layout();
        engine::Rect r = go->GetComponent<engine::RectTransform>()->ScreenRect();
        // The centre is the corner plus half the size: a button at x 100 with width 200 is tapped
        // at x 200.
        Tap({r.x + r.width / 2, r.y + r.height / 2});
    }
};

TEST(ExitConfirmation, BackKeyWithNothingOpenAsksAndBackKeyAgainCloses) {
    ExitWorld w;
    ASSERT_NE(BackButtonManager::Instance(), nullptr) << "start-up's service object carries the manager";
    // The second round runs in the same world, so anything the first close left behind, such as a
    // stack entry or a stopped clock, would make it fail.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round == 0 ? "first time" : "opened again after closing");
        w.PressBack();
        w.WaitOpen();
        EXPECT_TRUE(DialogManager::IsShowing());
        EXPECT_EQ(Time::timeScale(), 0) << "the game stands still while the question is asked";
        ASSERT_EQ(w.transitions().loadedSceneList.size(), 1u);
        EXPECT_EQ(w.transitions().loadedSceneList[0].first, SceneType::ManualUnloadOnly);
        EXPECT_EQ(w.back().backActionStack.size(), 1u) << "the dialog's Hide is on the stack";

        // The same key now finds the dialog's Hide on the stack and runs that instead of asking
        // again.
        w.PressBack();
        w.WaitClosed();
        EXPECT_EQ(Time::timeScale(), 1);
        EXPECT_FALSE(DialogManager::IsShowing());
        EXPECT_TRUE(w.back().backActionStack.empty());
        EXPECT_FALSE(w.world.quitRequested());
    }
}

TEST(ExitConfirmation, ScaledTimeStandsStillWhileRealTimeRuns) {
    ExitWorld w;
    // The timers run on an object of their own, so that closing the dialog cannot take them away.
    engine::Component* host = engine::GameObject::Create("Timers")->transform();
    bool scaledFired = false, realFired = false;
    w.PressBack();
    w.WaitOpen();
    // Both timers start after the dialog has opened, when the time scale is already 0.
    TimedCalls::CallWaitForSeconds(host, 0.5f, [&] { scaledFired = true; });
    TimedCalls::CallWaitForRealTimeSeconds(host, 0.5f, [&] { realFired = true; });
    // One second of real time is twice the delay, enough for the real-time call, while the scaled
    // clock has not moved at all.
    w.StepSeconds(1);
    EXPECT_TRUE(realFired);
    EXPECT_FALSE(scaledFired);

    w.PressBack();
    w.WaitClosed();
    // No scaled time passed while the dialog was open, so the delay of 0.5 s was still to run; 0.6
    // s covers it.
    w.StepSeconds(0.6f);
    EXPECT_TRUE(scaledFired) << "scaled time runs again once the dialog has closed";
}

TEST(ExitConfirmation, ButtonsQuitOrKeepPlaying) {
    struct Case {
        const char* button;
        bool quits;
    };
    for (Case c : {Case{"QuitButton", true}, Case{"KeepPlayingButton", false}}) {
        SCOPED_TRACE(c.button);
        // Each button gets a new world, because a quit request stays with the world it was made
        // in.
        ExitWorld w;
        w.PressBack();
        w.WaitOpen();
        w.TapOn(std::string("ApplicationExitConfirmDialog/Panel/") + c.button);
        EXPECT_EQ(w.world.quitRequested(), c.quits);
        // The quitting case ends here: closing and the return of time are checked for the other
        // button alone.
        if (c.quits) continue;
        w.WaitClosed();
        EXPECT_EQ(Time::timeScale(), 1);
        EXPECT_TRUE(w.back().backActionStack.empty()) << "the button closed through the back-button stack";
        EXPECT_FALSE(DialogManager::IsShowing());
    }
}

TEST(ExitConfirmation, WaitsForAnOpenDialogToClose) {
    ExitWorld w;
    int otherShown = 0;
    // This dialog enters the queue without putting anything on the back stack, so the back key
    // still asks the quit question, which then has to wait its turn.
    DialogManager::ShowDialog([&] { ++otherShown; }, DialogCategory::Other);
    w.PressBack();  // another dialog that pushed no back action, such as a notice
    w.Step(4);
    EXPECT_FALSE(w.DialogLoaded()) << "queued behind the open dialog";
    EXPECT_TRUE(DialogManager::ExistsDialog());
    DialogManager::HideDialog();
    w.WaitOpen();
    EXPECT_EQ(otherShown, 1);
    EXPECT_EQ(Time::timeScale(), 0);
}

// The words of a UI word sheet by id.
std::map<int, std::string> Words(const std::string& sheet) {
    std::string file = std::string(RADISH_CONTENT_DIR) + "/sheets/" + sheet + ".json";
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    std::map<int, std::string> words;
    // If an id occurs twice in the sheet, the later word replaces the earlier one.
    for (auto& entry : engine::Content::ParseJson(text.str(), file))
        words[entry["id"].get<int>()] = entry["word"];
    return words;
}

TEST(ExitConfirmation, LabelsShowTheInterfaceWordsOfTheGameLanguage) {
    // Japanese, English and traditional Chinese show the interface-word sheets; simplified
    // Chinese on a Chinese device shows the words of the publisher's table instead (the Chinese
    // override).
    struct Case {
        const char* lang;
        const char* sheet;
    };
    // An empty sheet name marks the language whose expected words come from the data table instead
    // of a file.
    for (const Case& c : {Case{"ja", "UILangJapanData"}, Case{"en", "UILangEnglishData"},
                          Case{"zh-TW", "UILangChineseTraditionaldData"}, Case{"zh-CN", ""}}) {
        SCOPED_TRACE(c.lang);
        // The override is set before the world is built, so that start-up already sees the device
        // language.
        engine::Host::SetDeviceLanguageOverride(c.lang);
        ExitWorld w;
        DataManager::Instance()->LoadAllDatas();  // as start-up does before applying the language
        LanguageManager::Instance()->UpdateLang();
        w.PressBack();
        w.WaitOpen();
        auto* localizer = w.world.FindObjectOfType<TextLocalizer>();
        ASSERT_NE(localizer, nullptr);
        auto words = *c.sheet ? Words(c.sheet) : std::map<int, std::string>{};
        int labels = 0;
        for (auto& group : localizer->localizeDataArray)
            for (auto& entry : group.textLocalizeDataArray)
                for (auto& text : entry.textArray) {
                    ASSERT_TRUE(text) << "word " << entry.localizeTextId << " names a label";
                    // For an id missing from the sheet, the map's operator[] adds an empty string.
                    // The check for an empty word below catches that, so two empty texts cannot
                    // pass as a match.
                    std::string expected = *c.sheet
                                               ? words[entry.localizeTextId]
                                               : DataManager::Instance()
                                                     ->Get_LanguageById(std::to_string(entry.localizeTextId))
                                                     ->CN;
                    EXPECT_FALSE(expected.empty());
                    EXPECT_EQ(text->text, expected) << "word " << entry.localizeTextId;
                    ++labels;
                }
        // The count guards against empty arrays, with which the loops above would check nothing
        // and still pass.
        EXPECT_EQ(labels, 3) << "the question and both buttons";
    }
    // The override is static, so it is cleared for the tests that follow.
    engine::Host::SetDeviceLanguageOverride("");
}

}  // namespace
