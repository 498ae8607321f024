/*
 * A short message is shown on a panel for one second and then hidden. Utils passes the text to its
 * UITip, which fills in the text, shows the panel and counts frame time until it is over; a
 * request made meanwhile is dropped. Most tests make the tip from the game's own template, so they
 * cover its wiring as well as the code. Language, resource roots and screen size are static, so
 * tests that change them do it in a fixed order.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/core/Content.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/host/Host.h"
#include "engine/render/CanvasRenderDevice.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIScreen.h"
#include "game/data/DataManager.h"
#include "game/lang/LanguageTool.h"
#include "game/ui/UITip.h"
#include "game/ui/Utils.h"
#include "tests/support/TestWorld.h"

namespace {

using engine::GameObject;
using engine::KeyCode;
using engine::test::TestWorld;

// The game's tip template, made fresh, on quarter-second frames.
struct TipWorld : TestWorld {
    GameObject* root = nullptr;
    UITip* tip = nullptr;

    // Missing pieces throw because googletest's ASSERT macros cannot be used in a constructor. The
    // throw ends the test before a null tip is used.
    TipWorld() : TestWorld(0.25f) {
        auto prefab = engine::Resources::Load<engine::Prefab>("UI/UITip");
        if (!prefab) throw std::runtime_error("no template UI/UITip");
        root = engine::Instantiate(prefab);
        tip = root->GetComponent<UITip>();
        if (!tip) throw std::runtime_error("UI/UITip has no UITip");
    }
    // Looks at the panel itself, while isShow is the tip's own record; the tests check both so
    // that the two stay in step.
    bool Shown() const { return tip->tipBg->activeSelf(); }
    const std::string& Shows() const { return tip->Text_tip->text; }
};

TEST(UITip, TemplateStartsHiddenAndShowsATipForItsTime) {
    TipWorld w;
    ASSERT_TRUE(w.tip->tipBg && w.tip->Text_tip) << "the template wires the panel and its text";
    EXPECT_FALSE(w.Shown());
    EXPECT_FALSE(w.tip->isShow);
    ASSERT_EQ(Utils::Instance(), w.root->GetComponent<Utils>());

    Utils::Instance()->ShowTip("Try again later");
    EXPECT_TRUE(w.Shown());
    EXPECT_EQ(w.Shows(), "Try again later");
    // Two quarter-second frames bring the first tip to 0.5 s. Two more bring it to 1 s and hide
    // it; had the second request restarted the time, it would have stayed until 1.5 s.
    w.Step(2);
    Utils::Instance()->ShowTip("Second tip");
    EXPECT_EQ(w.Shows(), "Try again later") << "a tip asked for while one shows is dropped";
    w.Step();
    EXPECT_TRUE(w.Shown()) << "0.75 s after it was shown";
    w.Step();
    EXPECT_FALSE(w.Shown()) << "1 s after it was shown, not 1 s after the dropped one";
    EXPECT_FALSE(w.tip->isShow);

    Utils::Instance()->ShowTip("Later tip");
    EXPECT_TRUE(w.Shown());
    EXPECT_EQ(w.Shows(), "Later tip");
    // The timer must go back to 0 for each tip. Left at the second it had counted, it would hide
    // the new tip almost at once.
    EXPECT_EQ(w.tip->timer, 0) << "each tip gets its whole time";
}

// On a 375x667 screen (half the reference canvas) the panel is 320x56 pixels, centred
// across, from 150 to 206 pixels above the bottom edge.
TEST(UITip, TemplateDrawsACreamPanelWithInkTextOnlyWhileShown) {
    const engine::Color cream = engine::Color::FromBytes(0xFF, 0xF8, 0xEC);
    std::shared_ptr<engine::RenderDevice> device = engine::CanvasRenderDevice::Create(375, 667);
    // The sizes are set before the template is made, so the tip is laid out for this screen from
    // the start. 375 / 750 gives the scale of one half.
    engine::Screen::SetSize(375, 667);
    engine::UIScreen::SetSize({375, 667});
    TipWorld w;
    w.world.System<engine::RenderSystem>().SetDevice(device);
    // 0.02 is about 5 steps of 255 in each channel, enough for rounding in the drawing but not for
    // another colour.
    auto near = [](engine::Color a, engine::Color b) {
        return std::fabs(a.r - b.r) < 0.02f && std::fabs(a.g - b.g) < 0.02f && std::fabs(a.b - b.b) < 0.02f;
    };
    // Dark pixels along the panel's middle row: the ink of the text.
    auto inkAcross = [&] {
        // The panel runs from (375 - 320) / 2 = 27.5 to 347.5 across, so x from 40 to 334 stays
        // inside it, and row 180 lies between 150 and 206. Cream has full red, so a red value
        // below half can only be ink.
        int dark = 0;
        for (int x = 40; x < 335; ++x)
            if (device->ReadPixel(x, 180).r < 0.5f) ++dark;
        return dark;
    };

    w.world.System<engine::RenderSystem>().DrawFrame();
    EXPECT_FALSE(near(device->ReadPixel(40, 180), cream)) << "hidden at first";

    w.tip->ShowTip("Try again");
    w.world.System<engine::RenderSystem>().DrawFrame();
    // Saves a picture only when the variable is set; the checks below do not depend on it.
    if (const char* out = std::getenv("RADISH_TIP_SCREENSHOT")) device->SavePng(out);
    EXPECT_TRUE(near(device->ReadPixel(40, 180), cream)) << "the panel's left part";
    EXPECT_TRUE(near(device->ReadPixel(335, 180), cream)) << "the panel's right part";
    EXPECT_FALSE(near(device->ReadPixel(187, 230), cream)) << "above the panel";
    EXPECT_GT(inkAcross(), 5) << "the text is drawn in ink";
    engine::UIScreen::SetSize({});
}

TEST(UITip, TheTipSurvivesASceneLoad) {
    TipWorld w;
    w.LoadScene("WidgetsNextScreen");
    // Shows that the new scene really came in; without that, a tip that is still there would prove
    // nothing.
    EXPECT_NE(w.world.Find("NextScreen"), nullptr);
    ASSERT_NE(Utils::Instance(), nullptr);
    Utils::Instance()->ShowTip("Still here");
    EXPECT_TRUE(w.Shown());
    EXPECT_EQ(w.Shows(), "Still here");
}

TEST(UITip, TheFailedVideoTipShowsTheTextInTheDevicesColumn) {
    struct Case {
        const char* device;
        const char* text;
    } cases[] = {{"en", "Video not ready."}, {"zh-CN", "视频未就绪。"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.device);
        TipWorld w;
        std::filesystem::create_directories(w.dataDir / "Datas");
        // The row holds the key, then the English and the Chinese text. The stream is a temporary
        // that closes at the end of this statement, so the file is complete before LoadAllDatas
        // reads it.
        std::ofstream(w.dataDir / "Datas/Language.csv") << "ADError,Video not ready.,视频未就绪。\n";
        engine::Resources::SetRoots({w.dataDir, RADISH_TEST_FIXTURES_DIR, RADISH_CONTENT_DIR});
        engine::Host::SetDeviceLanguageOverride(c.device);
        // The language setting and the loaded words are kept between cases, so both are dropped
        // after the device language is set and before the data is loaded. Otherwise the second
        // case could still show the first one's text.
        LanguageTool::ResetConfig();
        DataManager::Instance()->LanguageDict.clear();
        DataManager::Instance()->LoadAllDatas();

        w.Key(KeyCode::Space);  // the finger key, not a way to the tip
        w.Step();
        EXPECT_FALSE(w.Shown());
        UITip::ShowFailedVideoTip();
        EXPECT_TRUE(w.Shown());
        EXPECT_EQ(w.Shows(), c.text);

        // Leaves no test words or device language behind for the next case or test.
        DataManager::Instance()->LanguageDict.clear();
        LanguageTool::ResetConfig();
        engine::Host::SetDeviceLanguageOverride("");
    }
}

TEST(UITip, MissingPiecesAreNamedInTheLog) {
    TestWorld w;
    GameObject* go = GameObject::Create("BareTip");
    // Both components are added while the object is inactive, so the tip first looks for its panel
    // when the object is switched on.
    go->SetActive(false);
    auto* tip = go->AddComponent<UITip>();
    auto* utils = go->AddComponent<Utils>();
    go->SetActive(true);
    EXPECT_TRUE(w.LoggedContaining("UITip on 'BareTip' has no tipBg"));
    utils->ShowTip("lost");
    EXPECT_TRUE(w.LoggedContaining("Utils on 'BareTip' has no _UITip"));
    // With the tip in place the call goes one step further and the text is the next piece
    // reported. The tip still counts as shown, so missing parts are logged without stopping its
    // state from changing.
    utils->_UITip = tip;
    utils->ShowTip("shown without a panel");
    EXPECT_TRUE(w.LoggedContaining("UITip on 'BareTip' has no Text_tip"));
    EXPECT_TRUE(tip->isShow);
}

}  // namespace
