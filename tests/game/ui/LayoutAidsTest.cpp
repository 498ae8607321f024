/*
 * Two small layout helpers are tested, each of which acts once in its object's life. CanvasFitter
 * chooses the scaler's match as its object wakes, from the shape of the screen at that moment, and
 * SiblingIndexLastSetter moves its object behind its siblings on its first frame. The tests
 * therefore set the screen size or build the siblings first, let the component act, and then
 * change things again to show that it does not react. The screen size is static, so a guard object
 * restores it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"
#include "game/ui/CanvasFitter.h"
#include "game/ui/SiblingIndexLastSetter.h"
#include "platform/ScreenExtensions.h"
#include "tests/support/TestWorld.h"

namespace {

using engine::GameObject;
using engine::Screen;
using engine::test::TestWorld;

// Puts the screen back to the reference portrait size, however the test ends.
struct ScreenSize {
    ScreenSize(int w, int h) { Screen::SetSize(w, h); }
    ~ScreenSize() { Screen::SetSize(750, 1334); }
};

// Narrow means that the longer side divided by the shorter is above the limit: 1610 / 900 is on it
// and not narrow, 1611 / 900 = 1.79 is over it. Taking the longer side first makes 2340 x 1080 as
// narrow as 1080 x 2340, both 2.17.
TEST(CanvasFitter, NarrowScreensMatchWidthOthersKeepTheirMatch) {
    struct Case {
        int width, height;
        bool narrow;
    } cases[] = {
        {750, 1334, false},                       // the reference screen, 1.7787
        {1080, 1920, false},                      // 16:9
        {1536, 2048, false},                      // a tablet, 4:3
        {900, 1610, false},                       // 1.7888889: exactly at the limit
        {900, 1611, true},   {1080, 2340, true},  // 19.5:9
        {2340, 1080, true},                       // the same phone turned sideways
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        TestWorld w;
        ScreenSize screen(c.width, c.height);
        GameObject* go = GameObject::Create("Canvas");
        go->SetActive(false);  // as content does: the fields are in place before it wakes
        go->AddComponent<engine::RectTransform>();
        auto* canvas = go->AddComponent<engine::Canvas>();
        auto* scaler = go->AddComponent<engine::CanvasScaler>();
        // Starts matching height, so the 0 expected on narrow screens can only come from the
        // fitter.
        scaler->matchWidthOrHeight = 1;
        go->AddComponent<CanvasFitter>()->canvasScaler = scaler;
        go->SetActive(true);
        EXPECT_EQ(ScreenExtensions::IsNarrowScreen(c.width, c.height), c.narrow);
        EXPECT_FLOAT_EQ(scaler->matchWidthOrHeight, c.narrow ? 0.0f : 1.0f);
        // No frame is run in this test, so the layout is asked for directly before scaleFactor is
        // read.
        w.world.System<engine::UISystem>().Layout();
        // For 1080 x 2340 the width gives 1080 / 750 = 1.44 and the height 2340 / 1334 = 1.75, far
        // enough apart to show which one the canvas used.
        float widthScale = static_cast<float>(c.width) / 750.0f;
        float heightScale = static_cast<float>(c.height) / 1334.0f;
        EXPECT_FLOAT_EQ(canvas->scaleFactor, c.narrow ? widthScale : heightScale)
            << "the canvas is laid out with the match the fitter chose";
    }
}

TEST(CanvasFitter, LaterScreenChangesAreNotFollowed) {
    TestWorld w;
    ScreenSize screen(1080, 1920);
    GameObject* go = GameObject::Create("Canvas");
    go->SetActive(false);
    auto* scaler = go->AddComponent<engine::CanvasScaler>();
    // 0.5 is neither of the ends, so it shows whether the fitter wrote anything. 1080 x 1920 is
    // not narrow and leaves it alone; the later 1080 x 2340 would turn it to 0 if it were looked
    // at.
    scaler->matchWidthOrHeight = 0.5f;
    go->AddComponent<CanvasFitter>()->canvasScaler = scaler;
    go->SetActive(true);
    Screen::SetSize(1080, 2340);
    w.Step(3);
    EXPECT_FLOAT_EQ(scaler->matchWidthOrHeight, 0.5f) << "decided once, when created";
}

// Lists the names in sibling order, which is the order the tests compare.
std::vector<std::string> ChildNames(const engine::Transform* parent) {
    std::vector<std::string> names;
    for (const engine::Transform* child : parent->children()) names.push_back(child->gameObject()->name());
    return names;
}

TEST(SiblingIndexLastSetter, MovesItsObjectLastWhenItStarts) {
    TestWorld w;
    engine::Transform* parent = GameObject::Create("Panel")->transform();
    for (const char* name : {"Back", "Badge", "Frame"})
        GameObject::Create(name)->transform()->SetParent(parent);
    // The middle child gets the component, so going last changes the order. No frame has run yet,
    // so it has not started.
    parent->children()[1]->gameObject()->AddComponent<SiblingIndexLastSetter>();
    EXPECT_EQ(ChildNames(parent), (std::vector<std::string>{"Back", "Badge", "Frame"}))
        << "nothing before Start";
    w.Step();
    EXPECT_EQ(ChildNames(parent), (std::vector<std::string>{"Back", "Frame", "Badge"}));

    // Only once: a sibling added after its start goes after it and stays there.
    GameObject::Create("Late")->transform()->SetParent(parent);
    w.Step(2);
    EXPECT_EQ(ChildNames(parent), (std::vector<std::string>{"Back", "Frame", "Badge", "Late"}));
}

}  // namespace
