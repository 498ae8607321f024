// The user agreement and anti-addiction login panels as the game ships them, over an empty
// world: who gets the callback, what is stored, what a second Open does, and the start-up that
// asks for the agreement.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/host/PlayerPrefs.h"
#include "engine/host/UrlOpener.h"
#include "engine/ui/Button.h"
#include "game/flow/GameInit.h"
#include "game/flow/InitializeAppSettings.h"
#include "sdk/AntiAddictionLoginPanel.h"
#include "sdk/StaticStringsKey.h"
#include "sdk/UserAgreementPanel.h"
#include "sdk/VxiOSAdManager.h"
#include "tests/support/TestWorld.h"

namespace {

using Age = UserAgreementPanel::AgeType;

// A world with empty preferences and no panel yet. `links` records the URLs that the panels open,
// and `entered` counts how often the callback from Enter runs. Both are read by the tests after
// the panel itself is gone.
struct PanelWorld : engine::test::TestWorld {
    std::shared_ptr<engine::RecordingUrlSink> links = std::make_shared<engine::RecordingUrlSink>();
    std::shared_ptr<engine::UrlSink> previousLinks;
    int entered = 0;

    PanelWorld() {
        engine::Resources::SetRoots({RADISH_GENERATED_CONTENT_DIR, RADISH_CONTENT_DIR});
        // The agreed flag is written to a file, so one left by an earlier test would make Open
        // call back at once and show no panel.
        engine::PlayerPrefs::DeleteAll();
        // SetSink hands back the sink it replaces. The destructor needs it to undo the change,
        // because the sink is shared by the whole process.
        previousLinks = engine::UrlOpener::SetSink(links);
        Step();
    }
    ~PanelWorld() {
        engine::UrlOpener::SetSink(previousLinks);
        // The switch is static. Resetting it here also covers a test that leaves early through a
        // failed ASSERT.
        GameInit::askAgreementAtStart = false;
    }
    // The callback holds a pointer to this world, so it must not be run after the world is
    // destroyed.
    Action Enter() {
        return [this] { ++entered; };
    }
    // Paths are relative to the panel's "content" child. The result is null when the panel does
    // not exist, which Shown turns into false and Click into a failure.
    engine::GameObject* Part(const std::string& path) {
        return world.Find(UserAgreementPanel::InstanceName + "/content/" + path);
    }
    // False for a missing object as well as for a hidden one, and also when only a parent is
    // inactive. A mistyped path therefore passes an EXPECT_FALSE.
    bool Shown(const std::string& path) {
        engine::GameObject* go = Part(path);
        return go && go->activeInHierarchy();
    }
    // Presses the Button component itself, without a tap at a screen position, then steps once so
    // that the panel can react. A failed ASSERT leaves only this helper, and the calling test goes
    // on.
    void Click(const std::string& path) {
        engine::GameObject* go = Part(path);
        ASSERT_NE(go, nullptr) << path;
        go->GetComponent<engine::Button>()->Press();
        Step();
    }
};

TEST(UserAgreementPanel, AnAgreedUserGetsTheCallbackAtOnceAndNoPanel) {
    PanelWorld w;
    engine::PlayerPrefs::SetInt(UserAgreementPanel::HasAgreeFlgKey, 1);
    UserAgreementPanel::Open(Age::Age12, w.Enter());
    // Checked before any Step, so a callback put off to the next frame would fail here.
    EXPECT_EQ(w.entered, 1) << "called before Open returns";
    w.Step();
    EXPECT_EQ(w.world.Find(UserAgreementPanel::InstanceName), nullptr);
    // The static accessor is checked besides the world search, since it could still name a panel
    // that was made and then removed.
    EXPECT_EQ(UserAgreementPanel::userAgreementPanel(), nullptr);
}

TEST(UserAgreementPanel, ShowsTheAgreementWithTheAgeBadgeAndTheTipsOverIt) {
    PanelWorld w;
    UserAgreementPanel::Open(Age::Age12, w.Enter());
    w.Step();
    EXPECT_TRUE(w.Shown("AgreementView"));
    EXPECT_FALSE(w.Shown("QuitView"));
    EXPECT_FALSE(w.Shown("AgeTipsView"));
    // All four badges are checked, so a badge left on by default fails too: for Age12 only Image12
    // may show, while Image8, Image16 and Image18 must not.
    for (const char* age : {"8", "12", "16", "18"})
        EXPECT_EQ(w.Shown(std::string("AgreementView/AgeButton/Image") + age), std::string(age) == "12")
            << age;

    w.Click("AgreementView/AgeButton");
    EXPECT_TRUE(w.Shown("AgeTipsView"));
    EXPECT_TRUE(w.Shown("AgreementView")) << "the agreement stays under the tips";
    for (const char* age : {"8", "12", "16", "18"})
        EXPECT_EQ(w.Shown(std::string("AgeTipsView/AgeTips") + age), std::string(age) == "12") << age;
    // Closing the tips must lead back to the agreement without counting as consent, hence the zero
    // callbacks below.
    w.Click("AgeTipsView/CloseButton");
    EXPECT_FALSE(w.Shown("AgeTipsView"));
    EXPECT_TRUE(w.Shown("AgreementView"));
    EXPECT_EQ(w.entered, 0);
}

TEST(UserAgreementPanel, CancelThenOkStoresTheFlagAndEntersOnce) {
    PanelWorld w;
    UserAgreementPanel::Open(Age::Age8, w.Enter());
    w.Step();
    // Cancel on the agreement does not quit yet. It swaps the view for QuitView, whose OK button
    // still counts as agreeing.
    w.Click("AgreementView/CancelButton");
    EXPECT_TRUE(w.Shown("QuitView"));
    EXPECT_FALSE(w.Shown("AgreementView"));
    EXPECT_FALSE(UserAgreementPanel::HasAgreed()) << "disagreeing stores nothing";

    // The button is fetched once and pressed directly because Click would step between the two
    // presses. The pointer is not used after the Step below, when the panel is gone.
    engine::Button* ok = w.Part("QuitView/OKButton")->GetComponent<engine::Button>();
    ok->Press();
    ok->Press();  // a second press in the same frame
    w.Step();
    EXPECT_EQ(engine::PlayerPrefs::GetInt(UserAgreementPanel::HasAgreeFlgKey), 1);
    EXPECT_EQ(w.entered, 1);
    EXPECT_EQ(w.world.Find(UserAgreementPanel::InstanceName), nullptr) << "the panel is gone";

    // Reload drops the values in memory and reads the file again. The test never saves by itself,
    // so the flag can only survive if agreeing wrote it out.
    engine::PlayerPrefs::Reload();
    EXPECT_EQ(engine::PlayerPrefs::GetInt(UserAgreementPanel::HasAgreeFlgKey), 1) << "written to the file";
}

TEST(UserAgreementPanel, TwoOpensMakeOnePanelAndTheLastCallbackAndAgeWin) {
    PanelWorld w;
    int first = 0;
    // Both Opens happen before the first Step, so the second must find a panel that has not yet
    // run a frame. It replaces the callback and the age: Image16 shows, Image8 does not, and
    // `first` stays 0.
    UserAgreementPanel::Open(Age::Age8, [&] { ++first; });
    UserAgreementPanel::Open(Age::Age16, w.Enter());
    w.Step();
    EXPECT_EQ(w.world.FindObjectsOfType<UserAgreementPanel>().size(), 1u);
    EXPECT_TRUE(w.Shown("AgreementView/AgeButton/Image16"));
    EXPECT_FALSE(w.Shown("AgreementView/AgeButton/Image8"));
    w.Click("AgreementView/OKButton");
    EXPECT_EQ(first, 0);
    EXPECT_EQ(w.entered, 1);
}

TEST(UserAgreementPanel, LinksOpenThePagesOfTheSettingsAndQuitStoresNothing) {
    PanelWorld w;
    UserAgreementPanel::Open(Age::Age8, w.Enter());
    w.Step();
    w.Click("AgreementView/Url01Button");
    w.Click("AgreementView/Url02Button");
    // The third link sits in QuitView, so the agreement has to be cancelled before it can be
    // clicked.
    w.Click("AgreementView/CancelButton");
    w.Click("QuitView/Url03Button");
    // The vectors are compared in order, which ties each button to its page: Url01 to the user
    // agreement, Url02 to the privacy page and Url03 to the children's privacy page.
    EXPECT_EQ(w.links->opened,
              (std::vector<std::string>{StaticStringsKey::UserAgreementUrl(), StaticStringsKey::PrivacyUrl(),
                                        StaticStringsKey::ChildrenPrivacyUrl()}));
    // The recording sink takes any URL given to it, so the opener's own rule is asked separately
    // whether these pages may be opened.
    for (const std::string& url : w.links->opened) EXPECT_TRUE(engine::UrlOpener::IsAllowed(url)) << url;

    w.Click("QuitView/CancelButton");
    // The world only notes the request to quit, so the test can go on and look at the preferences.
    EXPECT_TRUE(w.world.quitRequested());
    // HasKey is stricter than reading the value: even a stored 0 would fail.
    EXPECT_FALSE(engine::PlayerPrefs::HasKey(UserAgreementPanel::HasAgreeFlgKey));
    EXPECT_EQ(w.entered, 0);
}

TEST(AntiAddictionLoginPanel, TwoOpensMakeOnePanelAndTheSecondCallbackLogsIn) {
    PanelWorld w;
    int first = 0, second = 0;
    AntiAddictionLoginPanel::Open([&] { ++first; });
    // The second Open comes before any frame, as in the agreement test, and must replace the first
    // callback instead of adding a panel or a second listener.
    AntiAddictionLoginPanel::Open([&] { ++second; });
    w.Step();
    ASSERT_NE(AntiAddictionLoginPanel::AntiAddictionLoginView(), nullptr);
    EXPECT_EQ(w.world.FindObjectsOfType<AntiAddictionLoginPanel>().size(), 1u);
    // This panel's button path hangs directly under the instance, without the "content" level, so
    // Part and Click cannot be used.
    w.world.Find(AntiAddictionLoginPanel::InstanceName + "/" + AntiAddictionLoginPanel::LoginButtonPath)
        ->GetComponent<engine::Button>()
        ->Press();
    w.Step();
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(AntiAddictionLoginPanel::AntiAddictionLoginView(), nullptr);
    EXPECT_EQ(w.world.Find(AntiAddictionLoginPanel::InstanceName), nullptr);
}

TEST(AntiAddictionLoginPanel, OnTheDesktopTheAntiViewIsThePanelAndItsLoginRaisesTheSuccess) {
    PanelWorld w;
    int succeeded = 0;
    VxiOSAdManager::Instance()->onAntiSuccessHander.Attach([&] { ++succeeded; });
    // The ad manager is given no callback here. A login on the panel it opens has to come back
    // through onAntiSuccessHander, attached above.
    VxiOSAdManager::Instance()->ShowAntiView();
    w.Step();
    ASSERT_NE(AntiAddictionLoginPanel::AntiAddictionLoginView(), nullptr);
    w.world.Find(AntiAddictionLoginPanel::InstanceName + "/" + AntiAddictionLoginPanel::LoginButtonPath)
        ->GetComponent<engine::Button>()
        ->Press();
    // No Step lies between the press and this check, so the success must be raised inside Press.
    EXPECT_EQ(succeeded, 1);
    VxiOSAdManager::antiSuccessHandle();
    EXPECT_EQ(succeeded, 2) << "the static entry raises the same callback";
}

// Asked for at start-up, the agreement stands between the language table and Main, once.
TEST(AgreementAtStartUp, MainLoadsOnlyAfterTheAgreementAndNextTimeAtOnce) {
    // Each pass builds a fresh world, whose constructor wipes the preferences. The agreement given
    // in the first pass does not carry over, so the second pass stores the flag itself.
    for (bool agreedBefore : {false, true}) {
        PanelWorld w;
        if (agreedBefore) engine::PlayerPrefs::SetInt(UserAgreementPanel::HasAgreeFlgKey, 1);
        // Must be set before InitScene loads, since the start-up run from that scene reads it.
        GameInit::askAgreementAtStart = true;
        InitializeAppSettings::Initialize();
        w.LoadScene("InitScene");
        auto mainLoaded = [&] { return w.world.GetSceneByName("Main") != nullptr; };
        if (!agreedBefore) {
            ASSERT_TRUE(w.StepUntil([&] { return w.Shown("AgreementView"); }, 120)) << "the panel opens";
            // One second is well beyond the half second the agreement entry waits before starting
            // the game, so Main would be there by now if nothing held it back.
            w.StepSeconds(1);
            EXPECT_FALSE(mainLoaded()) << "waiting for the agreement";
            w.Click("AgreementView/OKButton");
        }
        // Both passes end here: the first after the click on OK, the second straight from the
        // scene load with no panel to answer.
        EXPECT_TRUE(w.StepUntil(mainLoaded, 120)) << (agreedBefore ? "agreed before" : "agreed now");
        EXPECT_EQ(w.world.Find(UserAgreementPanel::InstanceName), nullptr);
    }
}

}  // namespace
