/*
 * Checks labels that reveal a caption character by character, in a plain form and in a rich one
 * that keeps the unrevealed rest in the text under a clear colour. CaptionWorld makes one label of
 * each kind and steps in fixed frames. A test starts a reveal with BeginChangingCaption, steps a
 * known number of frames, then compares the text, IsChangingCaption and the recorded end
 * callbacks. The count shown is the elapsed real time divided by the interval, truncated.
 * Callbacks stay registered on a label from one reveal to the next.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/RichTextWithCaptionSpeed.h"
#include "game/ui/TextWithCaptionSpeed.h"
#include "tests/support/TestWorld.h"

namespace {

using engine::GameObject;
using engine::test::TestWorld;

// Eighth-second frames: real time adds up exactly, so a reveal lands on known counts.
constexpr float kFrame = 0.125f;
const std::string kTwenty = "Climb to the top!!!!";  // 20 characters

struct CaptionWorld : TestWorld {
    TextWithCaptionSpeed* plain = nullptr;
    RichTextWithCaptionSpeed* rich = nullptr;
    std::vector<std::string> ends;

    CaptionWorld() : TestWorld(kFrame) {
        Step();  // real time is past zero, so a reveal's start time is a real one
        plain = Label<TextWithCaptionSpeed>("Plain");
        rich = Label<RichTextWithCaptionSpeed>("Rich");
    }
    template <class T>
    T* Label(const char* name) {
        // The RectTransform goes on before the label component, so the label finds it there from
        // the start.
        GameObject* go = GameObject::Create(name);
        go->AddComponent<engine::RectTransform>();
        return go->AddComponent<T>();
    }
    Action Records(std::string name) {
        return [this, name] { ends.push_back(name); };
    }
};

// The default interval is 0.05 s, so 20 characters take 1 s, which is eight frames.
// IsChangingCaption must turn false in the same frame that shows the last character.
TEST(CaptionSpeed, TwentyCharactersAtTheDefaultIntervalRevealOverOneSecond) {
    CaptionWorld w;
    w.plain->BeginChangingCaption(kTwenty, w.Records("done"));
    EXPECT_TRUE(w.plain->IsChangingCaption());
    EXPECT_FLOAT_EQ(w.plain->TimeUnitlDisplay(), 1.0f);
    // Counts after each frame: 2.5, 5, 7.5, ... characters, truncated.
    const int expected[] = {2, 5, 7, 10, 12, 15, 17, 20};
    for (int count : expected) {
        w.Step();
        EXPECT_EQ(w.plain->text, kTwenty.substr(0, static_cast<size_t>(count)));
        EXPECT_EQ(w.plain->IsChangingCaption(), count < 20);
    }
    EXPECT_EQ(w.ends, std::vector<std::string>{"done"});
    w.Step(8);
    EXPECT_EQ(w.ends, std::vector<std::string>{"done"}) << "the end is raised once";
    EXPECT_EQ(w.plain->text, kTwenty);
}

// Each row stops before its reveal is over, so the label must still report that it is changing.
// For "Radishes" at 0.25 s the total is 8 x 0.25 = 2 s, and four frames are 0.5 s, which shows two
// characters. "Roots" uses the default 0.05 s: one frame gives 0.125 / 0.05 = 2.5, truncated to
// "Ro".
TEST(CaptionSpeed, EachFormRevealsTheRightTextAtItsInterval) {
    struct Case {
        const char* name;
        bool rich;
        std::string start;  // the label's text before the reveal
        void (*begin)(TextWithCaptionSpeedParent&);
        float interval;
        float total;  // seconds for the whole text
        int frames;
        std::string shown;
    } cases[] = {
        {"text and interval", false, "",
         [](TextWithCaptionSpeedParent& t) { t.BeginChangingCaption("Radishes", 0.25f); }, 0.25f, 2, 4, "Ra"},
        {"interval only: the label's own text", false, "Leaves",
         [](TextWithCaptionSpeedParent& t) { t.BeginChangingCaption(0.125f, Action()); }, 0.125f, 0.75f, 3,
         "Lea"},
        {"nothing: the label's own text", false, "Roots",
         [](TextWithCaptionSpeedParent& t) { t.BeginChangingCaption(); }, 0.05f, 0.25f, 1, "Ro"},
        {"characters, not bytes", false, "",
         [](TextWithCaptionSpeedParent& t) { t.BeginChangingCaption("だいこん", 0.25f); }, 0.25f, 1, 4,
         "だい"},
        {"rich: the rest is laid out but clear", true, "",
         [](TextWithCaptionSpeedParent& t) { t.BeginChangingCaption("Radishes", 0.25f); }, 0.25f, 2, 4,
         "Ra<color=#ffffff00>dishes</color>"},
        {"rich with characters", true, "",
         [](TextWithCaptionSpeedParent& t) { t.BeginChangingCaption("だいこん", 0.5f); }, 0.5f, 2, 4,
         "だ<color=#ffffff00>いこん</color>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CaptionWorld w;
        // The cast gives both branches the common base type, which the conditional needs to yield
        // a reference to either label.
        TextWithCaptionSpeedParent& label =
            c.rich ? static_cast<TextWithCaptionSpeedParent&>(*w.rich) : *w.plain;
        // Set before the reveal begins, since the forms without a text argument take the caption
        // from the label.
        label.text = c.start;
        c.begin(label);
        EXPECT_FLOAT_EQ(label.intervalForCharacterDisplay, c.interval);
        EXPECT_FLOAT_EQ(label.TimeUnitlDisplay(), c.total);
        w.Step(c.frames);
        EXPECT_EQ(label.text, c.shown);
        EXPECT_TRUE(label.IsChangingCaption());
    }
}

// Eight frames are one second of real time, enough for all 20 characters, while scaled time stands
// still. A reveal that used scaled time would show nothing here.
TEST(CaptionSpeed, RevealGoesOnWhileTheGameIsPaused) {
    CaptionWorld w;
    engine::Time::SetTimeScale(0);
    w.rich->BeginChangingCaption(kTwenty, w.Records("done"));
    w.Step(8);
    engine::Time::SetTimeScale(1);
    EXPECT_EQ(w.rich->text, kTwenty) << "the whole text, without the clear colour";
    EXPECT_EQ(w.ends, std::vector<std::string>{"done"});
}

// The first reveal is half done after four frames. The new one shows one character a frame, so
// "Hop!" ends on its fourth. The eight further frames go past the moment when the first reveal
// would have ended.
TEST(CaptionSpeed, ARestartRevealsTheNewTextFromItsStart) {
    CaptionWorld w;
    w.plain->BeginChangingCaption(kTwenty, w.Records("first"));
    w.Step(4);
    w.plain->BeginChangingCaption("Hop!", 0.125f, w.Records("second"));
    w.Step();
    EXPECT_EQ(w.plain->text, "H");
    w.Step(3);
    EXPECT_EQ(w.plain->text, "Hop!");
    EXPECT_FALSE(w.plain->IsChangingCaption());
    // Callbacks are added for good: the one end calls both, once each.
    EXPECT_EQ(w.ends, (std::vector<std::string>{"first", "second"}));
    w.Step(8);
    EXPECT_EQ(w.ends.size(), 2u) << "the abandoned first reveal never ends on its own";
}

// Two characters at 0.05 s need 0.1 s, less than one frame, so each reveal is over within its two
// steps. The first end calls "first" alone, the second calls both in the order they were added.
TEST(CaptionSpeed, EarlierCallbacksRunAgainAtLaterEnds) {
    CaptionWorld w;
    w.plain->BeginChangingCaption("Go", w.Records("first"));
    w.Step(2);
    w.plain->BeginChangingCaption("Up", w.Records("second"));
    w.Step(2);
    EXPECT_EQ(w.ends, (std::vector<std::string>{"first", "first", "second"}));
}

// Two frames are a quarter of the reveal, so a listener still sees the partly clear text. The
// eight later frames would have carried the reveal to its end, and show that the end is not raised
// a second time.
TEST(CaptionSpeed, ImmediateEndShowsEverythingAndStopsTheReveal) {
    CaptionWorld w;
    w.rich->BeginChangingCaption(kTwenty, w.Records("done"));
    w.Step(2);
    std::string shownAtEnd;
    w.rich->onEndChangingCaption.AddListener([&] { shownAtEnd = w.rich->text; });
    w.rich->ImmidiateEnd();
    EXPECT_EQ(w.rich->text, kTwenty);
    EXPECT_NE(shownAtEnd, kTwenty) << "listeners run before the whole text is put up";
    EXPECT_EQ(w.ends, std::vector<std::string>{"done"});
    w.Step(8);
    EXPECT_EQ(w.rich->text, kTwenty);
    EXPECT_EQ(w.ends, std::vector<std::string>{"done"});
}

// An empty caption is a text of its own, not a request to reveal the label's old one, so "old"
// must be cleared.
TEST(CaptionSpeed, AnEmptyTextEndsOnTheNextFrame) {
    CaptionWorld w;
    w.plain->text = "old";
    w.plain->BeginChangingCaption("", w.Records("done"));
    w.Step();
    EXPECT_EQ(w.plain->text, "");
    EXPECT_FALSE(w.plain->IsChangingCaption());
    EXPECT_EQ(w.ends, std::vector<std::string>{"done"});
}

}  // namespace
