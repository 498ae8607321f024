/*
 * Checks the components that turn a language into text, fonts and art on a loaded screen. Two
 * languages are at work: the game language, from the stored choice or else the device, and the
 * publisher language, from the device or a debug config. Screen prepares those inputs, creates the
 * manager and loads the label scene, and its helpers read back what the components show.
 * Components read the language once at Start, so a change is seen only after Reload.
 */
#include <gtest/gtest.h>

#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/lang/LangText.h"
#include "game/lang/TextWithFontChanger.h"
#include "tests/game/lang/LangTestWorld.h"

namespace {

using langtest::LangWorld;

// The screen of tests/fixtures/lang/Scenes/LangLabels.scene.json, loaded the way the settings
// dialog's reload does: every component reads the language anew.
struct Screen : LangWorld {
    // A `stored` of -1 means that no choice was saved, since 0 is itself a language. The choice
    // and the config are written before the table and the manager are created, because those read
    // them.
    explicit Screen(const std::string& device, int stored = -1, const char* config = nullptr)
        : LangWorld(device) {
        if (stored >= 0) StoreChoice(stored);
        if (config) Write("LanguageConfig.json", config);
        LoadTable();
        // Reload replaces the scene. The manager and the sheets are moved out of its reach so that
        // the new labels still find them.
        engine::DontDestroyOnLoad(CreateManager()->gameObject());
        engine::DontDestroyOnLoad(sheets->gameObject());
        Reload();
    }
    void Reload() {
        LoadScene("LangLabels");
        Step();  // Start
    }
    engine::GameObject* Object(const std::string& name) const { return world.Find(name); }
    std::string TextOf(const std::string& name) const {
        return Object(name)->GetComponent<engine::Text>()->text;
    }
    engine::Image* ImageOf(const std::string& name) const {
        return Object(name)->GetComponent<engine::Image>();
    }
    // The art's width tells the sprites apart (ja 10, en 20, cn 30, tw 40).
    float ArtWidth(const std::string& name) const {
        // An image without a sprite counts as width 0, which matches none of the expected widths.
        auto& sprite = ImageOf(name)->sprite;
        return sprite ? sprite->rect().width : 0;
    }
    // The size on screen, as opposed to the art's own width. The two agree only if the component
    // resized the image to fit its sprite.
    float ShownWidth(const std::string& name) const {
        return Object(name)->GetComponent<engine::RectTransform>()->sizeDelta().x;
    }
};

// One screen to check: the first two fields are the input, the rest is what must show.
struct ScreenCase {
    const char* device;
    int stored;
    const char* start;  // the interface word 201 in both TextLocalizer labels
    const char* font;   // their font after Start
    float bannerWidth;  // ImageLocalizer's art
};

TEST(LocalizedScreen, InterfaceWordsFontsAndArtFollowTheGameLanguage) {
    // The third and fourth rows have the same game language and font but different words. Chinese
    // words come from the publisher table, whose column follows the device, so an English device
    // shows "Start (table)".
    const ScreenCase cases[] = {
        {"ja", -1, "スタート", "Default", 10},  // Japanese keeps the labels' own font and art
        {"en", -1, "Start", "roundhand", 20},
        {"zh-CN", -1, "开始", "DFPYuanW7-GB", 30},
        {"en", static_cast<int>(LanguageDataType::ChinaCn), "Start (table)", "DFPYuanW7-GB", 30},
        {"en", static_cast<int>(LanguageDataType::ChinaTw), "開始 sheet", "DFPGHaoTaiWangBeiW4", 40},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.device) + " stored " + std::to_string(c.stored));
        Screen s(c.device, c.stored);
        for (const char* label : {"Title", "Subtitle"}) {
            auto* text = s.Object(label)->GetComponent<TextWithFontChanger>();
            EXPECT_EQ(text->text, c.start) << label;
            EXPECT_EQ(text->font, c.font) << label;
        }
        EXPECT_EQ(s.ArtWidth("Banner"), c.bannerWidth);
        // Japanese keeps the art placed in the scene, so no resizing is expected for width 10.
        if (c.bannerWidth != 10) {
            EXPECT_EQ(s.ShownWidth("Banner"), c.bannerWidth) << "shown at the sprite's own size";
        }
    }
}

TEST(LocalizedScreen, LanguageChangeShowsAfterTheReload) {
    Screen s("ja");
    ASSERT_EQ(s.TextOf("Title"), "スタート");
    s.StoreChoice(static_cast<int>(LanguageDataType::English));
    // Updates the manager only. The label keeps its old text until the scene is loaded again.
    LanguageManager::Instance()->UpdateLang();
    EXPECT_EQ(s.TextOf("Title"), "スタート") << "components read the language once";
    s.Reload();
    EXPECT_EQ(s.TextOf("Title"), "Start");
    EXPECT_EQ(s.Object("Title")->GetComponent<engine::Text>()->font, "roundhand");
    EXPECT_EQ(s.ArtWidth("Banner"), 20);
}

TEST(PublisherLabels, ShowTheDevicesColumnAndChangeWithTheDevice) {
    Screen s("zh-TW");
    EXPECT_EQ(s.TextOf("Agree"), "同意");
    EXPECT_EQ(s.Object("Agree")->GetComponent<LangText>()->Key, "Agreement_Agree") << "white space trimmed";
    EXPECT_EQ(s.TextOf("QuitTitle"), "温馨提示");
    EXPECT_EQ(s.TextOf("Unknown"), "No_Such_Key") << "an unknown key shows itself";
    EXPECT_EQ(LanguageTool::LangType, LanguageType::Chinese);

    // Only the device changes here and no choice is stored, so the new texts show that these
    // labels follow the device.
    engine::Host::SetDeviceLanguageOverride("en");
    s.Reload();
    EXPECT_EQ(s.TextOf("Agree"), "Agree");
    EXPECT_EQ(s.TextOf("QuitTitle"), "<color=#E8505B>Are you sure?</color>");
    EXPECT_TRUE(s.Object("QuitTitle")->GetComponent<engine::Text>()->supportRichText)
        << "LangTMP's label is rich text";
}

TEST(PublisherLabels, PicturesPickByTheirLanguageAndClampToTheLast) {
    struct Case {
        const char* device;
        float flag;
    } cases[] = {{"zh", 30}, {"en", 20}, {"ja", 20}};
    // Flag has two sprites, first the Chinese one and then the English one. Japanese comes after
    // both and falls back to the last, width 20.
    for (auto c : cases) {
        SCOPED_TRACE(c.device);
        Screen s(c.device);
        EXPECT_EQ(s.ArtWidth("Flag"), c.flag);
        EXPECT_EQ(s.ShownWidth("Flag"), c.flag);
        EXPECT_EQ(s.ArtWidth("Badge"), 10) << "a single sprite shows in every language";
    }
}

TEST(PublisherLabels, DebugJapaneseShowsTheKeysAndTheLastPicture) {
    // The config overrides the device for the publisher language only, which is why the device can
    // stay Chinese.
    Screen s("zh-CN", -1, R"({"IsDebug": true, "DebugLang": "Japanese"})");
    EXPECT_EQ(LanguageTool::LangType, LanguageType::Japanese);
    EXPECT_EQ(s.TextOf("Agree"), "Agreement_Agree") << "a known key shows itself in Japanese";
    EXPECT_EQ(LanguageTool::GetLanguageValue("GIRL_102"), "GIRL_102");
    EXPECT_EQ(s.ArtWidth("Flag"), 20) << "two sprites: Japanese takes the last";
    // The game language still follows the device, but its Chinese override reads the
    // publisher table through LanguageTool, which in Japanese answers with the keys.
    EXPECT_EQ(LanguageManager::Instance()->CurrentLanguage(), LanguageDataType::ChinaCn);
    // The word for 201 is looked up by its key, and in Japanese the publisher table hands the key
    // back.
    EXPECT_EQ(s.TextOf("Title"), "201");
}

TEST(PublisherLabels, LabelWithoutTextIsReported) {
    // A bare LangWorld is enough, as no scene is needed. The key is set before the Step that runs
    // Start, so it can appear in the message along with the object's name.
    LangWorld w("en");
    auto* go = engine::GameObject::Create("Lonely");
    go->AddComponent<LangText>()->Key = "Agreement_Agree";
    w.Step();
    EXPECT_TRUE(w.Logged(engine::LogLevel::Error, "LangText on Lonely: no Text to show key Agreement_Agree"));
}

}  // namespace
