/*
 * Drives toggles, sliders, scroll views and layout groups as a player would and checks the values,
 * events and rectangles that result. Touches are given in screen pixels on the 750x1334 canvas,
 * where one unit is one pixel and the centre is (375, 667). Widgets are wired up in code first,
 * then a frame or a layout runs before rectangles are read. Toggle and slider listeners write to
 * lists in their fixtures, so tests can check which changes were reported as well as the final
 * state.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "tests/engine/ui/UIFixture.h"

namespace engine::test {
namespace {

class ToggleTest : public UITest {
protected:
    // Builds the background that takes the touch, with a checkmark on top that lets touches
    // through. With no transition the checkmark's alpha changes at once, so it can be read right
    // after a tap. The starting state is set before the listener is added and stays out of the
    // log.
    Toggle* MakeToggle(const std::string& name, Vector2 pos, bool on) {
        Image* bg = AddImage(name, canvasRect, {80, 80}, pos);
        Image* check = AddImage(name + "Check", bg->transform(), {60, 60});
        check->raycastTarget = false;
        auto* t = bg->gameObject()->AddComponent<Toggle>();
        t->graphic = check;
        t->toggleTransition = ToggleTransition::None;
        t->SetIsOnWithoutNotify(on);
        t->onValueChanged.AddListener([this, name](bool v) { changes.push_back(name + (v ? "+" : "-")); });
        return t;
    }
    std::vector<std::string> changes;
};

TEST_F(ToggleTest, ClickFlipsAndShowsTheCheckmark) {
    Toggle* t = MakeToggle("Sound", {0, 0}, true);
    w.Step();
    auto* check = dynamic_cast<Image*>(t->graphic.get());
    EXPECT_FLOAT_EQ(check->tintColor().a, 1);
    w.Tap({375, 667});
    EXPECT_FALSE(t->isOn);
    EXPECT_FLOAT_EQ(check->tintColor().a, 0);
    w.Tap({375, 667});
    EXPECT_TRUE(t->isOn);
    // Each tap reports one change, and the tap on the disabled toggle below must leave the state
    // alone.
    EXPECT_EQ(changes, (std::vector<std::string>{"Sound-", "Sound+"}));
    t->SetInteractable(false);
    w.Tap({375, 667});
    EXPECT_TRUE(t->isOn);
}

// The toggles are 80 wide and 200 apart, so a tap at x 575 hits zh alone. All three start off,
// which leaves the group to pick one in the first frame.
TEST_F(ToggleTest, GroupKeepsExactlyOneOn) {
    auto* group = canvasRect->gameObject()->AddComponent<ToggleGroup>();
    Toggle* ja = MakeToggle("ja", {-200, 0}, false);
    Toggle* en = MakeToggle("en", {0, 0}, false);
    Toggle* zh = MakeToggle("zh", {200, 0}, false);
    for (Toggle* t : {ja, en, zh}) t->SetToggleGroup(group);
    w.Step();
    EXPECT_TRUE(ja->isOn) << "the first member is turned on when none is";

    w.Tap({375 + 200, 667});
    EXPECT_TRUE(zh->isOn);
    EXPECT_FALSE(ja->isOn);
    EXPECT_FALSE(en->isOn);

    // Forgets the events of the earlier switch, so the refused tap can be shown to report nothing.
    changes.clear();
    w.Tap({375 + 200, 667});
    EXPECT_TRUE(zh->isOn) << "the last one on cannot be switched off";
    EXPECT_TRUE(changes.empty());

    group->allowSwitchOff = true;
    w.Tap({375 + 200, 667});
    EXPECT_FALSE(zh->isOn);
}

class SliderTest : public UITest {
protected:
    // The track spans x 175 to 575, so with a range of 0 to 10 a value is (x - 175) / 40. The fill
    // starts with no size of its own; its width in the tests comes from the slider. The frame at
    // the end lets the slider settle before a test touches it.
    void SetUp() override {
        // A 400-wide slider: a track with the fill area and the handle area, both 400 wide.
        Image* bg = AddImage("Slider", canvasRect, {400, 40});
        slider = bg->gameObject()->AddComponent<Slider>();
        RectTransform* fillArea = AddRect("FillArea", bg->transform(), {400, 40});
        fill = AddImage("Fill", fillArea, {0, 0})->rectTransform();
        RectTransform* handleArea = AddRect("HandleArea", bg->transform(), {400, 40});
        handle = AddImage("Handle", handleArea, {20, 40})->rectTransform();
        slider->fillRect = fill;
        slider->handleRect = handle;
        slider->minValue = 0;
        slider->maxValue = 10;
        slider->onValueChanged.AddListener([this](float v) { values.push_back(v); });
        w.Step();
    }
    Slider* slider = nullptr;
    RectTransform* fill = nullptr;
    RectTransform* handle = nullptr;
    std::vector<float> values;
};

TEST_F(SliderTest, PressOnTheTrackJumpsAndDragFollows) {
    w.Press({175 + 100, 667});  // a quarter along
    w.Step();
    EXPECT_NEAR(slider->value(), 2.5f, 1e-3f);
    MoveTo({175 + 300, 667});
    EXPECT_NEAR(slider->value(), 7.5f, 1e-3f);
    // Far beyond the track's end at x 575, while the touch is still held.
    MoveTo({175 + 900, 667});
    EXPECT_FLOAT_EQ(slider->value(), 10) << "clamped at the end";
    w.Release({175 + 900, 667});
    w.Step();
    Layout();
    EXPECT_NEAR(fill->ScreenRect().width, 400, 1e-2f);
    // The handle's centre, not its edge, sits at the end of the track, so its left side is half
    // its width before x 575.
    EXPECT_NEAR(handle->ScreenRect().x, 175 + 400 - 10, 1e-2f);
}

// At value 5 the handle covers x 365 to 385. The 6 units between touch and centre are kept during
// the drag: x 421 counts as 415, which is 240 / 400 of the range. Without that offset the press
// alone would give 5.15.
TEST_F(SliderTest, GrabbingTheHandleOffCentreDoesNotJump) {
    slider->SetValue(5);
    Layout();
    w.Press({375 + 6, 667});  // on the 20-wide handle, 6 right of its centre
    w.Step();
    EXPECT_FLOAT_EQ(slider->value(), 5);
    MoveTo({375 + 6 + 40, 667});
    EXPECT_NEAR(slider->value(), 6, 1e-3f) << "40 units along a 400-unit track is a tenth of the range";
}

TEST_F(SliderTest, WholeNumbersRoundAndReportOnlyChanges) {
    slider->wholeNumbers = true;
    w.Press({175 + 100, 667});  // 2.5 rounds to the even 2
    w.Step();
    MoveTo({175 + 105, 667});  // 2.625 rounds to 3
    MoveTo({175 + 108, 667});  // 2.7: still 3, no event
    // The list holds rounded values and no repeat, so a listener hears a change only when the
    // whole number changes.
    EXPECT_EQ(values, (std::vector<float>{2, 3}));
    Layout();
    // The fill follows the rounded value: 3 of 10 on 400 units is 120, not the 108 under the
    // touch.
    EXPECT_NEAR(fill->ScreenRect().width, 120, 1e-2f);
}

// The value is counted from the right: 2 of 10 fills the last 80 units, from x 495. A press a
// quarter along from the left is three quarters from the right, so 7.5.
TEST_F(SliderTest, ReversedDirectionFillsFromTheOtherEnd) {
    slider->direction = SliderDirection::RightToLeft;
    slider->SetValue(2);
    Layout();
    EXPECT_NEAR(fill->ScreenRect().x, 175 + 320, 1e-2f);
    EXPECT_NEAR(fill->ScreenRect().width, 80, 1e-2f);
    w.Press({175 + 100, 667});
    w.Step();
    EXPECT_NEAR(slider->value(), 7.5f, 1e-3f);
}

// A filled image shows its value through the fill amount. Were the rectangle narrowed too, the
// value would be applied twice.
TEST_F(SliderTest, AFilledFillImageKeepsItsRectangleAndTakesTheValueAsItsAmount) {
    auto* image = fill->gameObject()->GetComponent<Image>();
    image->type = ImageType::Filled;
    slider->SetValue(3);
    Layout();
    EXPECT_FLOAT_EQ(image->fillAmount, 0.3f);
    EXPECT_NEAR(fill->ScreenRect().width, 400, 1e-2f) << "the whole track, cut by the fill";
}

class ScrollTest : public UITest {
protected:
    // The view covers y 517 to 817 and the content is 900 taller. Its anchored y is therefore 0 at
    // the top of the list and 900 at the bottom, and grows as the list is dragged upward.
    void SetUp() override {
        // A 300x300 view over a 300x1200 list, scrolling vertically, content anchored at the top.
        Image* bg = AddImage("View", canvasRect, {300, 300});
        view = bg->gameObject()->AddComponent<ScrollRect>();
        content = AddRect("Content", bg->transform(), {300, 1200});
        content->SetAnchorMin({0, 1});
        content->SetAnchorMax({1, 1});
        content->SetPivot({0.5f, 1});
        // With anchors spread across the width, x is now the difference from the view's width, so
        // the earlier 300 must be replaced by 0.
        content->SetSizeDelta({0, 1200});
        content->SetAnchoredPosition({0, 0});
        view->content = content;
        view->horizontal = false;
        w.Step();
    }
    // Moves in equal steps with a frame after each, so the view sees a steady motion and has a
    // speed to glide with on release. It needs at least one step.
    void Drag(Vector2 from, Vector2 to, int steps) {
        w.Press(from);
        w.Step();
        for (int i = 1; i <= steps; ++i) MoveTo(from + (to - from) * (static_cast<float>(i) / steps));
        w.Release(to);
        w.Step();
    }
    float y() const { return content->anchoredPosition().y; }
    ScrollRect* view = nullptr;
    RectTransform* content = nullptr;
};

TEST_F(ScrollTest, DragMovesTheContentWithTheTouch) {
    w.Press({375, 600});
    w.Step();
    MoveTo({375, 620});
    MoveTo({375, 700});
    EXPECT_TRUE(view->isDragging());
    // The drag began at the threshold crossing (620), so content follows from there.
    EXPECT_NEAR(y(), 80, 1e-3f);
    // Normalised position counts from the bottom, 1 at the top, over the 900 units that can
    // scroll.
    EXPECT_NEAR(view->normalizedPosition().y, 1 - 80.0f / 900, 1e-4f);
}

// The list is already at its top, so dragging down pulls it past the edge and y goes negative. The
// bounds allow for any resistance between none of the pull and all of it.
TEST_F(ScrollTest, ElasticPullPastTheTopResistsAndSpringsBack) {
    w.Press({375, 700});
    w.Step();
    MoveTo({375, 690});
    MoveTo({375, 590});  // 100 down: past the top edge
    float pulled = y();
    EXPECT_LT(pulled, 0);
    EXPECT_GT(pulled, -100) << "a pull past the edge meets resistance";
    w.Release({375, 590});
    w.Step();
    w.StepSeconds(0.5f);
    EXPECT_NEAR(y(), 0, 0.5f) << "back at the edge within about five elasticity times";
    // Exactly zero, so the spring must come to rest and not keep creeping.
    EXPECT_FLOAT_EQ(view->velocity.y, 0);
}

TEST_F(ScrollTest, ClampedNeverPassesTheEnds) {
    view->movementType = MovementType::Clamped;
    Drag({375, 700}, {375, 500}, 4);
    EXPECT_NEAR(y(), 0, 1e-3f);
    // 1000 units upward is more than the 900 available, so the drag itself reaches the end with
    // speed left over.
    Drag({375, 550}, {375, 1550}, 4);
    for (int i = 0; i < 120; ++i) {
        w.Step();
        // Checked in each frame, because an overshoot that was pulled back would not show in the
        // final position.
        ASSERT_LE(y(), 900 + 1e-3f) << "frame " << i;
    }
    EXPECT_NEAR(y(), 900, 1e-3f) << "the glide after the release stops at the end";
}

TEST_F(ScrollTest, InertiaGlidesOnAndDecays) {
    Drag({375, 550}, {375, 750}, 4);
    float atRelease = y();
    float v0 = view->velocity.y;
    EXPECT_GT(v0, 100);
    w.Step(10);
    EXPECT_GT(y(), atRelease) << "keeps moving after the release";
    // Speed falls to 0.135 of itself per second, so after 10 frames at 60 a second about 0.72 of
    // it is left. The 1 is slack for the comparison.
    EXPECT_LT(view->velocity.y, v0 * std::pow(0.135f, 10 / 60.0f) + 1);
    w.StepSeconds(6);
    // Decay alone would never reach zero, so the speed has to be cut to 0 once it is small.
    EXPECT_FLOAT_EQ(view->velocity.y, 0);
    float rest = y();
    w.Step(10);
    EXPECT_FLOAT_EQ(y(), rest);

    // With inertia off the content must stay exactly where the release left it.
    view->inertia = false;
    Drag({375, 550}, {375, 650}, 4);
    float stopped = y();
    w.Step(10);
    EXPECT_FLOAT_EQ(y(), stopped);
}

// The content is 900 wide in a 300 view, so x runs from 0 at the left end to -600 at the right.
// The drag covers 400 at most, so the glide has to carry it to the end. Its 200 units of upward
// movement must leave y at 0.
TEST_F(ScrollTest, HorizontalViewClampsSidewaysAndIgnoresVerticalDrags) {
    view->horizontal = true;
    view->vertical = false;
    view->movementType = MovementType::Clamped;
    content->SetAnchorMin({0, 0});
    content->SetAnchorMax({0, 1});
    content->SetPivot({0, 0.5f});
    content->SetSizeDelta({900, 0});
    content->SetAnchoredPosition({0, 0});
    Drag({375, 667}, {375 - 400, 667 + 200}, 4);
    w.StepSeconds(2);
    EXPECT_NEAR(content->anchoredPosition().x, -600, 1e-3f) << "stops with the right end at the view's";
    EXPECT_FLOAT_EQ(content->anchoredPosition().y, 0);
    // Across, 1 is the right end of the content.
    EXPECT_NEAR(view->normalizedPosition().x, 1, 1e-4f);
    Drag({375, 667}, {375 + 1000, 667}, 4);
    w.StepSeconds(2);
    EXPECT_NEAR(content->anchoredPosition().x, 0, 1e-3f);
}

// 0 is the bottom of the list and so the largest anchored y; halfway is 450 of 900.
TEST_F(ScrollTest, NormalizedPositionPlacesTheContent) {
    view->SetVerticalNormalizedPosition(0);
    EXPECT_NEAR(y(), 900, 1e-3f);
    view->SetVerticalNormalizedPosition(0.5f);
    EXPECT_NEAR(y(), 450, 1e-3f);
}

struct GridCase {
    const char* name;
    GridLayoutGroup::Corner corner;
    GridLayoutGroup::Axis axis;
    GridLayoutGroup::Constraint constraint;
    // Unused by the flexible constraint, which works out its columns from the grid's width.
    int count;
    // Expected top-left corners (relative to the grid's top-left) of children 0, 1 and 4.
    Vector2 first, second, fifth;
};

// A cell and its gap take 110 across and 60 down, after a padding of 5. Child 4 in three columns
// is in column 1, row 1: (115, 65); in two columns it is in column 0, row 2: (5, 125). From the
// lower left the rows fill upward, but the block still begins at the top of the grid, so child 0
// is in the third row at 125.
TEST_F(UITest, GridPlacesCellsByCornerAxisAndConstraint) {
    using G = GridLayoutGroup;
    const GridCase cases[] = {
        // 5 cells of 100x50 with 10 spacing and padding 5 in a 330-wide grid: 3 columns fit.
        {"flexible rows",
         G::Corner::UpperLeft,
         G::Axis::Horizontal,
         G::Constraint::Flexible,
         0,
         {5, 5},
         {115, 5},
         {115, 65}},
        {"two columns",
         G::Corner::UpperLeft,
         G::Axis::Horizontal,
         G::Constraint::FixedColumnCount,
         2,
         {5, 5},
         {115, 5},
         {5, 125}},
        {"columns first",
         G::Corner::UpperLeft,
         G::Axis::Vertical,
         G::Constraint::FixedRowCount,
         2,
         {5, 5},
         {5, 65},
         {225, 5}},
        {"from the upper right",
         G::Corner::UpperRight,
         G::Axis::Horizontal,
         G::Constraint::Flexible,
         0,
         {225, 5},
         {115, 5},
         {115, 65}},
        {"from the lower left",
         G::Corner::LowerLeft,
         G::Axis::Horizontal,
         G::Constraint::FixedColumnCount,
         2,
         {5, 125},
         {115, 125},
         {5, 5}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RectTransform* gridRect = AddRect(c.name, canvasRect, {330, 400});
        auto* grid = gridRect->gameObject()->AddComponent<GridLayoutGroup>();
        grid->cellSize = {100, 50};
        grid->spacing = {10, 10};
        grid->padding = {5, 5, 5, 5};
        grid->startCorner = c.corner;
        grid->startAxis = c.axis;
        grid->constraint = c.constraint;
        grid->constraintCount = c.count;
        std::vector<RectTransform*> cells;
        // Made 1x1 so that the cell size below can only come from the grid.
        for (int i = 0; i < 5; ++i) cells.push_back(AddRect("Cell" + std::to_string(i), gridRect, {1, 1}));
        Layout();
        Rect g = gridRect->ScreenRect();
        auto topLeft = [&](RectTransform* r) {
            Rect s = r->ScreenRect();
            // Screen y grows upward, while the expected corners count down from the grid's top
            // edge, so the tops are subtracted in reverse.
            return Vector2{s.x - g.x, g.yMax() - s.yMax()};
        };
        auto near = [](Vector2 a, Vector2 b) {
            return std::fabs(a.x - b.x) < 1e-3f && std::fabs(a.y - b.y) < 1e-3f;
        };
        EXPECT_TRUE(near(topLeft(cells[0]), c.first)) << topLeft(cells[0]).x << "," << topLeft(cells[0]).y;
        EXPECT_TRUE(near(topLeft(cells[1]), c.second)) << topLeft(cells[1]).x << "," << topLeft(cells[1]).y;
        EXPECT_TRUE(near(topLeft(cells[4]), c.fifth)) << topLeft(cells[4]).x << "," << topLeft(cells[4]).y;
        EXPECT_NEAR(cells[3]->ScreenRect().width, 100, 1e-3f);
        // The grids share one place under the canvas, so this one is switched off before the next
        // is built.
        gridRect->gameObject()->SetActive(false);
    }
}

// Two cells make a block 200 wide, from x 275. If the inactive child took a cell, the block would
// be 300 wide and A would start at 225.
TEST_F(UITest, GridAlignmentCentresTheBlockAndInactiveChildrenAreSkipped) {
    RectTransform* gridRect = AddRect("Grid", canvasRect, {400, 400});
    auto* grid = gridRect->gameObject()->AddComponent<GridLayoutGroup>();
    grid->cellSize = {100, 100};
    grid->childAlignment = TextAnchor::MiddleCenter;
    RectTransform* a = AddRect("A", gridRect, {1, 1});
    AddRect("Off", gridRect, {1, 1})->gameObject()->SetActive(false);
    RectTransform* b = AddRect("B", gridRect, {1, 1});
    Layout();
    // Two cells side by side, centred in the grid.
    EXPECT_NEAR(a->ScreenRect().x, 375 - 100, 1e-3f);
    EXPECT_NEAR(b->ScreenRect().x, 375, 1e-3f);
    EXPECT_NEAR(a->ScreenRect().y, 667 - 50, 1e-3f);
}

// Seven cells in three columns need three rows, the last with one cell, so the height is 3 * 100.
// The content starts 10 high, and the fitter must take the height from the grid.
TEST_F(UITest, FitterSizesAGridContentToItsRows) {
    RectTransform* contentRect = AddRect("Content", canvasRect, {300, 10});
    auto* grid = contentRect->gameObject()->AddComponent<GridLayoutGroup>();
    grid->cellSize = {100, 100};
    grid->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    grid->constraintCount = 3;
    contentRect->gameObject()->AddComponent<ContentSizeFitter>()->verticalFit =
        ContentSizeFitter::FitMode::PreferredSize;
    for (int i = 0; i < 7; ++i) AddRect("Cell", contentRect, {1, 1});
    Layout();
    EXPECT_NEAR(contentRect->rect().height, 300, 1e-3f);
}

// The list spans y 467 to 867. A fills 672 to 867, the gap ends at 662 and B fills the rest down
// to 467. Width is controlled as well, so the 1-unit children become 200 wide.
TEST_F(UITest, VerticalGroupStacksFromTheTopAndShares) {
    RectTransform* list = AddRect("List", canvasRect, {200, 400});
    auto* group = list->gameObject()->AddComponent<VerticalLayoutGroup>();
    group->spacing = 10;
    group->childControlHeight = true;
    group->childControlWidth = true;
    RectTransform* a = AddRect("A", list, {1, 1});
    RectTransform* b = AddRect("B", list, {1, 1});
    Layout();
    // Two children with no preferred size share the 390 units left by the spacing.
    EXPECT_NEAR(a->ScreenRect().height, 195, 1e-3f);
    EXPECT_NEAR(a->ScreenRect().yMax(), 667 + 200, 1e-3f);
    EXPECT_NEAR(b->ScreenRect().y, 667 - 200, 1e-3f);
    EXPECT_NEAR(b->ScreenRect().width, 200, 1e-3f);
}

}  // namespace
}  // namespace engine::test
