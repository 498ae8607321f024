/*
 * Checks where rectangles land on the screen from their anchors, pivot, size and position, and how
 * they react to a new parent, a resized parent, direct moves, rotation and screen scaling.
 * Elements hang under the fixture's canvas, whose 750x1334 screen makes one canvas unit one pixel
 * until a test changes the screen size. Screen rectangles count y from the bottom, so the canvas
 * centre is (375, 667), the base of most expected numbers. Some tests read the rectangle straight
 * after the setters, others run a layout first.
 */
#include <gtest/gtest.h>

#include "engine/core/Content.h"
#include "engine/core/Resources.h"
#include "tests/engine/ui/UIFixture.h"

namespace engine::test {
namespace {

// Compares each component on its own, so a failure names the one that is off; the tolerance
// absorbs float rounding.
void ExpectRect(Rect actual, Rect expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
    EXPECT_NEAR(actual.width, expected.width, 1e-3f);
    EXPECT_NEAR(actual.height, expected.height, 1e-3f);
}

using RectTransformTest = UITest;

// The fixture gives this rectangle a size of zero, so the full-screen result has to come from the
// canvas.
TEST_F(RectTransformTest, CanvasFillsTheReferenceScreenAtScaleOne) {
    EXPECT_FLOAT_EQ(canvas->scaleFactor, 1);
    ExpectRect(canvasRect->ScreenRect(), {0, 0, 750, 1334});
}

struct AnchorCase {
    const char* name;
    Vector2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    Rect screen;  // expected on the 750x1334 canvas
};

// The pivot point sits at the anchor plus the anchored position, and the rectangle is laid around
// it. In the top-right case that is (750 - 10, 1334 - 20) = (740, 1314), less the whole 100x50
// size: (640, 1264). With spread anchors the size delta is added to the span: 750 - 40 = 710 wide.
TEST_F(RectTransformTest, AnchorsPivotAndSizePlaceTheRectangle) {
    const AnchorCase cases[] = {
        {"centre point", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {325, 642, 100, 50}},
        {"bottom-left corner", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 50}, {10, 20, 100, 50}},
        {"top-right corner, pivot top-right",
         {1, 1},
         {1, 1},
         {1, 1},
         {-10, -20},
         {100, 50},
         {640, 1264, 100, 50}},
        {"full stretch with insets", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -100}, {20, 50, 710, 1234}},
        {"stretch across the top", {0, 1}, {1, 1}, {0.5f, 1}, {0, -30}, {0, 200}, {0, 1104, 750, 200}},
        {"pivot moves the rectangle, not the anchor",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0, 1},
         {0, 0},
         {100, 50},
         {375, 617, 100, 50}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RectTransform* rt = AddRect(c.name, canvasRect, {0, 0});
        rt->SetAnchorMin(c.anchorMin);
        rt->SetAnchorMax(c.anchorMax);
        rt->SetPivot(c.pivot);
        rt->SetSizeDelta(c.sizeDelta);
        rt->SetAnchoredPosition(c.anchoredPosition);
        ExpectRect(rt->ScreenRect(), c.screen);
        // Guards against a setter that shifts the anchored position while the rectangle still
        // looks right.
        EXPECT_EQ(rt->anchoredPosition(), c.anchoredPosition);
    }
}

// The lower left offset is measured from the minimum anchor and the upper right one from the
// maximum anchor. The size delta is their difference, -50 - 30 = -80 across. The off-centre pivot
// would expose offsets that were measured from the pivot instead of the corners.
TEST_F(RectTransformTest, OffsetsAreTheCornersRelativeToTheAnchors) {
    RectTransform* rt = AddRect("Panel", canvasRect, {0, 0});
    rt->SetAnchorMin({0, 0});
    rt->SetAnchorMax({1, 1});
    rt->SetPivot({0.25f, 0.75f});
    rt->SetOffsetMin({30, 40});
    rt->SetOffsetMax({-50, -60});
    ExpectRect(rt->ScreenRect(), {30, 40, 750 - 80, 1334 - 100});
    EXPECT_NEAR(rt->offsetMin().x, 30, 1e-3f);
    EXPECT_NEAR(rt->offsetMax().y, -60, 1e-3f);
    EXPECT_NEAR(rt->sizeDelta().x, -80, 1e-3f);
}

TEST_F(RectTransformTest, NestedStretchFollowsAParentThatChangesSize) {
    RectTransform* panel = AddRect("Panel", canvasRect, {400, 300}, {0, 100});
    RectTransform* bar = AddRect("Bar", panel, {0, 20});
    bar->SetAnchorMin({0, 0});
    bar->SetAnchorMax({1, 0});
    bar->SetPivot({0.5f, 0});
    bar->SetAnchoredPosition({0, 10});
    // The panel spans y 617..917; the bar sits 10 above its bottom edge.
    ExpectRect(bar->ScreenRect(), {175, 627, 400, 20});

    panel->SetSizeDelta({200, 100});
    Layout();
    // The panel now spans x 275 to 475 and y 717 to 817. The bar's own fields are unchanged: a
    // size delta of 0 across means the parent's full width.
    ExpectRect(bar->ScreenRect(), {275, 717 + 10, 200, 20});
    EXPECT_EQ(bar->anchoredPosition(), (Vector2{0, 10}));
}

TEST_F(RectTransformTest, LocalPositionWrittenDirectlyMovesTheAnchoredPosition) {
    RectTransform* rt = AddRect("Icon", canvasRect, {10, 10});
    rt->SetAnchorMin({0, 0});
    rt->SetAnchorMax({0, 0});
    Layout();
    // Local space of the canvas has its origin at the canvas's centre.
    rt->SetLocalPosition({-375 + 40, -667 + 60, 0});
    EXPECT_EQ(rt->anchoredPosition(), (Vector2{40, 60}));
    // World position places the pivot, here the middle of a 10x10 icon, so its corner lands 5
    // lower on both axes.
    rt->SetPosition({100, 200, 0});
    Layout();
    ExpectRect(rt->ScreenRect(), {95, 195, 10, 10});
}

TEST_F(RectTransformTest, ReparentingKeepsTheWorldPlaceOrTheAnchoredPosition) {
    RectTransform* left = AddRect("Left", canvasRect, {200, 200}, {-200, 0});
    RectTransform* right = AddRect("Right", canvasRect, {300, 300}, {200, 0});
    RectTransform* item = AddRect("Item", left, {20, 20}, {5, 5});
    Rect before = item->ScreenRect();

    // Keeping the world place rewrites the anchored position: the item's centre stays at (180,
    // 672), which is (-395, 5) from the centre of the new parent.
    item->SetParent(right, true);
    ExpectRect(item->ScreenRect(), before);

    item->SetParent(left, false);
    // The move back kept the rewritten anchored position, so it is set to (5, 5) again before the
    // second kind of reparenting is checked.
    item->SetAnchoredPosition({5, 5});
    item->SetParent(right, false);
    EXPECT_EQ(item->anchoredPosition(), (Vector2{5, 5}));
    ExpectRect(item->ScreenRect(), {375 + 200 - 10 + 5, 667 - 10 + 5, 20, 20});
}

TEST_F(RectTransformTest, ANewRectTransformKeepsItsLocalPosition) {
    GameObject* go = GameObject::Create("Marker");
    go->transform()->SetParent(canvasRect, false);
    go->transform()->SetLocalPosition({30, 40, 0});
    // The local position set on the plain transform must carry over into the anchored position. No
    // size is set here, so the rectangle below also fixes the default of 100x100.
    auto* rt = go->AddComponent<RectTransform>();
    rt->SetAnchorMin({0, 0});  // re-anchoring keeps the anchored position, not the place
    rt->SetAnchorMax({0, 0});
    Layout();
    EXPECT_EQ(rt->anchoredPosition(), (Vector2{30, 40}));
    ExpectRect(rt->ScreenRect(), {30 - 50, 40 - 50, 100, 100});
}

// Corner 0 is the lower left. The screen rectangle is the upright box around the turned corners:
// 100x50 turns to 50x100 and doubles to 100x200.
TEST_F(RectTransformTest, WorldCornersFollowRotationAndScale) {
    RectTransform* rt = AddRect("Rotated", canvasRect, {100, 50});
    rt->SetLocalEulerAngles({0, 0, 90});
    rt->SetLocalScale({2, 2, 1});
    Vector3 c[4];
    rt->GetWorldCorners(c);
    // Bottom-left (-50, -25) turns to (25, -50), then doubles.
    EXPECT_NEAR(c[0].x, 375 + 50, 1e-3f);
    EXPECT_NEAR(c[0].y, 667 - 100, 1e-3f);
    ExpectRect(rt->ScreenRect(), {375 - 50, 667 - 100, 100, 200});
}

struct ScalerCase {
    Vector2 screen;
    float match;
    float scale;
};

// Match 0 follows the width and 1 the height; between them the ratios blend by powers. At
// 1500x1334 they are 2 and 1, so halfway gives the square root of 2, where a plain average would
// give 1.5.
TEST_F(RectTransformTest, CanvasScalerMatchesWidthOrHeight) {
    const ScalerCase cases[] = {
        {{750, 1334}, 0, 1},      {{1500, 2668}, 0.5f, 2},           {{375, 667}, 1, 0.5f},
        {{1080, 1920}, 0, 1.44f}, {{1080, 2400}, 1, 2400.0f / 1334}, {{1500, 1334}, 0.5f, std::sqrt(2.0f)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.screen.x << "x" << c.screen.y << " match " << c.match);
        UIScreen::SetSize(c.screen);
        scaler->matchWidthOrHeight = c.match;
        Layout();
        EXPECT_NEAR(canvas->scaleFactor, c.scale, 1e-4f);
        ExpectRect(canvasRect->ScreenRect(), {0, 0, c.screen.x, c.screen.y});
        // The local rectangle is in canvas units, so it shrinks as the scale grows: 1080 / 1.44 =
        // 750.
        EXPECT_NEAR(canvasRect->rect().width, c.screen.x / c.scale, 1e-2f);
    }
}

TEST_F(RectTransformTest, ElementsKeepTheirReferencePlaceOnAWiderScreen) {
    // A 1080x1920 screen matched by width: 1.44 pixels per canvas unit.
    UIScreen::SetSize({1080, 1920});
    RectTransform* button = AddRect("Button", canvasRect, {300, 100});
    button->SetAnchorMin({0.5f, 0});
    button->SetAnchorMax({0.5f, 0});
    button->SetAnchoredPosition({0, 150});
    Layout();
    // The centre is at (540, 216), and 300x100 units become 432x144 pixels.
    ExpectRect(button->ScreenRect(), {540 - 216, 150 * 1.44f - 72, 432, 144});
}

TEST_F(RectTransformTest, ContentSetsRectFieldsInAnyCombination) {
    // Drops cached resources first, so the scene is not served from what an earlier test left
    // behind.
    Resources::ClearCache();
    w.LoadScene("UIRects");
    Layout();
    auto* stretched = dynamic_cast<RectTransform*>(w.world.Find("Canvas/Stretched")->transform());
    auto* placed = dynamic_cast<RectTransform*>(w.world.Find("Canvas/Placed")->transform());
    ASSERT_TRUE(stretched && placed);
    // Offsets come before the pivot in the file's field order, and still mean the corners.
    ExpectRect(stretched->ScreenRect(), {20, 30, 710, 1274});
    ExpectRect(placed->ScreenRect(), {650, 1234, 100, 100});
}

}  // namespace
}  // namespace engine::test
