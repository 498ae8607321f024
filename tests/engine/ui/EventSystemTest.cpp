/*
 * Follows a touch from the ray that finds what lies under it, through the pointer events that are
 * sent, to the clicks and tints of a button. The ray tests ask the event system directly for its
 * hits, front to back. The pointer tests record event names in order, and the button tests count
 * clicks and read the tint. Unless given an offset, elements sit at the canvas centre, (375, 667).
 * A queued press or release is handled by the next step, so the steps between them decide which
 * arrive together.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"
#include "tests/engine/ui/UIFixture.h"

namespace engine::test {
namespace {

// Writes every pointer event it receives as "Kind:Object".
class PointerLog : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerClickHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler {
public:
    std::shared_ptr<std::vector<std::string>> out;  // shared: the world may outlive the test's own members
    // Writes through the shared list, so out must be set before the first event arrives.
    void Note(const char* kind) { out->push_back(std::string(kind) + ":" + gameObject()->name()); }
    void OnPointerDown(PointerEventData&) override { Note("down"); }
    void OnPointerUp(PointerEventData&) override { Note("up"); }
    void OnPointerClick(PointerEventData&) override { Note("click"); }
    void OnPointerEnter(PointerEventData&) override { Note("enter"); }
    void OnPointerExit(PointerEventData&) override { Note("exit"); }
    void OnBeginDrag(PointerEventData&) override { Note("begin"); }
    void OnDrag(PointerEventData&) override { Note("drag"); }
    void OnEndDrag(PointerEventData&) override { Note("end"); }
};

// Keeps the order of the hits, so comparing names also compares front to back.
std::vector<std::string> Names(const std::vector<RaycastResult>& hits) {
    std::vector<std::string> out;
    for (auto& h : hits) out.push_back(h.gameObject->name());
    return out;
}

using Strings = std::vector<std::string>;
using RaycastTest = UITest;

TEST_F(RaycastTest, HitsFrontToBackAndMissesOutside) {
    Image* back = AddImage("Back", canvasRect, {400, 400});
    AddImage("Front", back->transform(), {100, 100});
    AddImage("Later", canvasRect, {50, 50}, {150, 150});
    EXPECT_EQ(Names(events->RaycastAll({375, 667})), (Strings{"Front", "Back"}));
    // Later spans 125 to 175 from the centre on both axes and Back reaches 200, so both are hit.
    // Front ends at 50 and is missed.
    EXPECT_EQ(Names(events->RaycastAll({375 + 150, 667 + 150})), (Strings{"Later", "Back"}));
    EXPECT_TRUE(events->RaycastAll({10, 10}).empty());
}

TEST_F(RaycastTest, HigherSortOrderCanvasIsInFront) {
    AddImage("OnTop", canvasRect, {100, 100});
    // With no parent the dialog is a separate root canvas, so the two panels are ordered by
    // sortingOrder: 5 beats 1, then 9 beats 5.
    RectTransform* dialogRect = AddRect("Dialog", nullptr, {0, 0});
    dialogRect->gameObject()->AddComponent<Canvas>()->sortingOrder = 5;
    AddImage("DialogPanel", dialogRect, {100, 100});
    canvas->sortingOrder = 1;
    EXPECT_EQ(Names(events->RaycastAll({375, 667})), (Strings{"DialogPanel", "OnTop"}));
    canvas->sortingOrder = 9;
    EXPECT_EQ(Names(events->RaycastAll({375, 667})), (Strings{"OnTop", "DialogPanel"}));
}

TEST_F(RaycastTest, NestedCanvasThatOverridesSortingLeavesItsParentsOrder) {
    RectTransform* popupRect = AddRect("Popup", canvasRect, {200, 200});
    auto* popup = popupRect->gameObject()->AddComponent<Canvas>();
    AddImage("PopupPanel", popupRect, {200, 200});
    AddImage("Cover", canvasRect,
             {200, 200});  // a later sibling: in front while the popup sorts with its parent
    EXPECT_EQ(Names(events->RaycastAll({375, 667})), (Strings{"Cover", "PopupPanel"}));
    // Until this flag is set the nested canvas takes its place among its siblings. Setting it lets
    // the popup's own order put it above the later sibling.
    popup->overrideSorting = true;
    popup->sortingOrder = 3;
    EXPECT_EQ(Names(events->RaycastAll({375, 667})), (Strings{"PopupPanel", "Cover"}));
}

// Three larger-than-needed covers lie over Below, each switched off another way: not a target,
// inactive object, disabled component.
TEST_F(RaycastTest, NonTargetsInactiveAndDisabledGraphicsAreIgnored) {
    AddImage("Below", canvasRect, {200, 200});
    AddImage("Label", canvasRect, {200, 200})->raycastTarget = false;
    AddImage("Hidden", canvasRect, {200, 200})->gameObject()->SetActive(false);
    AddImage("Off", canvasRect, {200, 200})->SetEnabled(false);
    EXPECT_EQ(Names(events->RaycastAll({375, 667})), (Strings{"Below"}));
}

TEST_F(RaycastTest, CanvasGroupsThatDoNotBlockLetTheRayThrough) {
    AddImage("Below", canvasRect, {200, 200});
    RectTransform* panel = AddRect("Panel", canvasRect, {200, 200});
    auto* group = panel->gameObject()->AddComponent<CanvasGroup>();
    AddImage("Inside", panel, {100, 100});
    EXPECT_EQ(Names(events->RaycastAll({375, 667})), (Strings{"Inside", "Below"}));
    // The flag on the group reaches the images beneath it, so Inside drops out although its own
    // settings are unchanged.
    group->blocksRaycasts = false;
    EXPECT_EQ(Names(events->RaycastAll({375, 667})), (Strings{"Below"}));

    // A nested group that ignores its parents blocks again.
    RectTransform* inner = AddRect("Inner", panel, {100, 100});
    inner->gameObject()->AddComponent<CanvasGroup>()->ignoreParentGroups = true;
    AddImage("Reachable", inner, {50, 50});
    // Inside stays out of the list, since it still answers to the outer group.
    EXPECT_EQ(Names(events->RaycastAll({375, 667})), (Strings{"Reachable", "Below"}));
}

TEST_F(RaycastTest, MaskCutsOffChildrenOutsideIt) {
    RectTransform* view = AddRect("View", canvasRect, {100, 100});
    view->gameObject()->AddComponent<RectMask2D>();
    AddImage("Row", view, {400, 20});
    // The row reaches 200 to either side but the mask ends at 50. At 30 the row is hit, and at 120
    // it is cut off even though its own rectangle extends there.
    EXPECT_EQ(Names(events->RaycastAll({375 + 30, 667})), (Strings{"Row"}));
    EXPECT_TRUE(events->RaycastAll({375 + 120, 667}).empty());
}

TEST_F(RaycastTest, RotatedElementIsHitInsideItsOwnRectangle) {
    Image* bar = AddImage("Bar", canvasRect, {300, 20});
    bar->transform()->SetLocalEulerAngles({0, 0, 90});  // now tall and thin
    // After the quarter turn the bar reaches 150 up and down but 10 to each side. The second point
    // would be inside the unrotated rectangle, so a test against that would get both answers
    // wrong.
    EXPECT_EQ(Names(events->RaycastAll({375, 667 + 120})), (Strings{"Bar"}));
    EXPECT_TRUE(events->RaycastAll({375 + 120, 667}).empty());
}

TEST_F(RaycastTest, PointerOverUiFollowsTheTouch) {
    AddImage("Button", canvasRect, {100, 100});
    w.Press({375, 667});
    w.Step();
    EXPECT_TRUE(events->IsPointerOverGameObject());
    // The old touch ends and a new one begins within one step, and the answer must follow the new
    // one.
    w.Release({375, 667});
    w.Press({20, 20});
    w.Step();
    EXPECT_FALSE(events->IsPointerOverGameObject());
}

class PointerEventsTest : public UITest {
protected:
    // Attaches a recorder that writes to the fixture's shared list, so events of several objects
    // appear in one sequence.
    PointerLog* Log(Image* img) {
        auto* l = img->gameObject()->AddComponent<PointerLog>();
        l->out = logged;
        return l;
    }
    // Must be declared before log, because members are initialised in order and the reference
    // binds to this list.
    std::shared_ptr<Strings> logged = std::make_shared<Strings>();
    Strings& log = *logged;
};

// The exit comes last because a lifted touch is no longer over anything.
TEST_F(PointerEventsTest, TapSendsEnterDownUpClickExit) {
    Log(AddImage("A", canvasRect, {100, 100}));
    w.Tap({375, 667});
    EXPECT_EQ(log, (Strings{"enter:A", "down:A", "up:A", "click:A", "exit:A"}));
}

TEST_F(PointerEventsTest, ReleaseOverAnotherObjectDoesNotClick) {
    Log(AddImage("A", canvasRect, {100, 100}, {-200, 0}));
    Log(AddImage("B", canvasRect, {100, 100}, {200, 0}));
    w.Press({175, 667});
    w.Step();
    // The move and the release arrive in the same step, so B records nothing at all, not even an
    // enter.
    w.Release({575, 667});
    w.Step();
    // A has no drag handler, so moving onto B is only enter and exit; the up goes to the pressed A.
    EXPECT_EQ(log, (Strings{"enter:A", "down:A", "up:A", "exit:A"}));
}

TEST_F(PointerEventsTest, EventsGoToTheNearestHandlerAboveTheHit) {
    Image* card = AddImage("Card", canvasRect, {300, 300});
    Log(card);
    AddImage("Icon", card->transform(), {50, 50});  // hit first, handles nothing
    // The ray finds Icon in front, but each event climbs to Card, the nearest parent that handles
    // it. The click counts because press and release resolve to the same handler.
    w.Tap({375, 667});
    EXPECT_EQ(log, (Strings{"enter:Card", "down:Card", "up:Card", "click:Card", "exit:Card"}));
}

TEST_F(PointerEventsTest, DragStartsPastTheThreshold) {
    Log(AddImage("A", canvasRect, {300, 300}));
    w.Press({375, 667});
    w.Step();
    MoveTo({380, 667});  // 5 px: below the 10 px threshold
    EXPECT_EQ(log, (Strings{"enter:A", "down:A"}));
    // Now 20 px from the press. The step that begins the drag also sends the first drag event, and
    // the next move sends the second.
    MoveTo({395, 667});
    MoveTo({400, 667});
    w.Release({400, 667});
    w.Step();
    // The pressed object is the drag target itself, so its press stands and it is clicked.
    EXPECT_EQ(log, (Strings{"enter:A", "down:A", "begin:A", "drag:A", "drag:A", "up:A", "click:A", "end:A",
                            "exit:A"}));
}

TEST_F(PointerEventsTest, NoDragEventsWithoutMovement) {
    Log(AddImage("A", canvasRect, {300, 300}));
    w.Press({375, 667});
    // Holding still for several steps must add no events between down and up.
    w.Step(5);
    w.Release({375, 667});
    w.Step();
    EXPECT_EQ(log, (Strings{"enter:A", "down:A", "up:A", "click:A", "exit:A"}));
}

TEST_F(PointerEventsTest, ExitAndEnterFollowTheHeldTouch) {
    Image* a = AddImage("A", canvasRect, {100, 100}, {-100, 0});
    Log(a);
    Log(AddImage("B", canvasRect, {100, 100}, {100, 0}));
    w.Press({275, 667});
    w.Step();
    MoveTo({475, 667});
    MoveTo({275, 667});
    // Keeps the strings that start with "enter" or "exit". The logger also handles dragging, so
    // down and drag events would otherwise be mixed in.
    std::erase_if(log,
                  [](const std::string& s) { return s.rfind("enter", 0) != 0 && s.rfind("exit", 0) != 0; });
    EXPECT_EQ(log, (Strings{"enter:A", "exit:A", "enter:B", "exit:B", "enter:A"}));
}

class ButtonTest : public UITest {
protected:
    // Every test of this fixture starts with a button 200 x 80 at the centre, covering 275 to 475
    // across and 627 to 707 up. The step at the end lets it run a frame before its tint is read.
    void SetUp() override {
        image = AddImage("Button", canvasRect, {200, 80});
        button = image->gameObject()->AddComponent<Button>();
        button->onClick.AddListener([this] { ++clicks; });
        w.Step();
    }
    Image* image = nullptr;
    Button* button = nullptr;
    int clicks = 0;
};

TEST_F(ButtonTest, ClicksOnlyWhenPressAndReleaseAreOnIt) {
    w.Tap({375, 667});
    EXPECT_EQ(clicks, 1);
    w.Press({375, 667});
    w.Step();
    // This point is off the button on both axes. The first half presses on it and releases here,
    // the second does the reverse, and neither may count.
    w.Release({600, 200});
    w.Step();
    EXPECT_EQ(clicks, 1) << "released elsewhere";
    w.Press({600, 200});
    w.Step();
    w.Release({375, 667});
    w.Step();
    EXPECT_EQ(clicks, 1) << "pressed elsewhere";
}

TEST_F(ButtonTest, NonInteractableOrGroupDisabledButtonDoesNotClick) {
    button->SetInteractable(false);
    w.Tap({375, 667});
    EXPECT_EQ(clicks, 0);
    // The button's own flag is restored first, so the second tap is refused because of the group
    // alone.
    button->SetInteractable(true);
    canvasRect->gameObject()->AddComponent<CanvasGroup>()->interactable = false;
    w.Tap({375, 667});
    EXPECT_EQ(clicks, 0);
}

TEST_F(ButtonTest, ButtonInsideAScrollViewDoesNotClickWhenDragged) {
    RectTransform* viewRect = AddRect("View", canvasRect, {400, 400});
    auto* view = viewRect->gameObject()->AddComponent<ScrollRect>();
    RectTransform* contentRect = AddRect("Content", viewRect, {400, 1000});
    view->content = contentRect;
    image->transform()->SetParent(contentRect, false);
    w.Press({375, 667});
    w.Step();
    // Moves of 23 and then 33 px pass the 10 px threshold, so the scroll view takes over as drag
    // target. The pressed button is not that target, unlike in DragStartsPastTheThreshold, and so
    // it loses its click.
    MoveTo({375, 690});
    MoveTo({375, 700});
    w.Release({375, 700});
    w.Step();
    EXPECT_EQ(clicks, 0);
}

// Compares with a small tolerance, since a faded colour is the result of float arithmetic.
void ExpectColor(Color actual, Color expected) {
    EXPECT_NEAR(actual.r, expected.r, 1e-3f);
    EXPECT_NEAR(actual.g, expected.g, 1e-3f);
    EXPECT_NEAR(actual.b, expected.b, 1e-3f);
    EXPECT_NEAR(actual.a, expected.a, 1e-3f);
}

TEST_F(ButtonTest, TintFollowsTheStatesAndFades) {
    // A reference, so the edits below change the button's own colours.
    ColorBlock& c = button->colors;
    c.pressedColor = {0.5f, 0.5f, 0.5f, 1};
    c.selectedColor = {0.9f, 0.8f, 0.7f, 1};
    c.disabledColor = {0.2f, 0.2f, 0.2f, 0.5f};
    c.fadeDuration = 0.1f;
    ExpectColor(image->tintColor(), c.normalColor);

    w.Press({375, 667});
    w.Step();
    EXPECT_EQ(button->currentSelectionState(), SelectionState::Pressed);
    // Part way through the 0.1 s fade.
    EXPECT_LT(image->tintColor().r, 0.99f);
    // The pressed colour has red 0.5, so a value still above 0.6 shows that the tint did not jump
    // there at once.
    EXPECT_GT(image->tintColor().r, 0.6f);
    w.Step(6);
    ExpectColor(image->tintColor(), c.pressedColor);

    w.Release({375, 667});
    w.Step(7);
    EXPECT_EQ(button->currentSelectionState(), SelectionState::Selected) << "a press selects the button";
    ExpectColor(image->tintColor(), c.selectedColor);

    button->interactable = false;  // written directly: picked up on the next update
    w.Step(7);
    ExpectColor(image->tintColor(), c.disabledColor);
    EXPECT_EQ(image->color, Color::White()) << "the tint leaves the graphic's own colour alone";
}

TEST_F(ButtonTest, GroupThatForbidsInteractionShowsTheDisabledTint) {
    // With no fade, one step is enough to reach each colour.
    button->colors.fadeDuration = 0;
    auto* group = canvasRect->gameObject()->AddComponent<CanvasGroup>();
    group->interactable = false;
    w.Step();
    EXPECT_EQ(button->currentSelectionState(), SelectionState::Disabled);
    ExpectColor(image->tintColor(), button->colors.disabledColor);
    group->interactable = true;
    w.Step();
    // The button was never pressed, so it goes back to the normal colour and not to the selected
    // one.
    ExpectColor(image->tintColor(), button->colors.normalColor);
}

TEST_F(ButtonTest, PressingAnotherObjectDeselects) {
    AddImage("Elsewhere", canvasRect, {50, 50}, {200, 400});
    w.Tap({375, 667});
    EXPECT_EQ(events->currentSelectedGameObject(), button->gameObject());
    // This is 200 right of and 400 above the centre, where Elsewhere lies. A plain image cannot be
    // selected, so the press leaves nothing selected.
    w.Tap({575, 1067});
    EXPECT_EQ(events->currentSelectedGameObject(), nullptr);
    EXPECT_EQ(button->currentSelectionState(), SelectionState::Normal);
}

TEST_F(ButtonTest, TintIsInstantWhileTimeIsPausedAndFadesInRealTime) {
    // A fade counted in scaled game time would never advance with this at 0. The tint must still
    // arrive within the seven steps below.
    w.world.time().timeScale = 0;
    w.Press({375, 667});
    w.Step(7);
    ExpectColor(image->tintColor(), button->colors.pressedColor);
}

}  // namespace
}  // namespace engine::test
