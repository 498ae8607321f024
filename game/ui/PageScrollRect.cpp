/*
 * Turns taps, drags and flicks into whole-page positions of the content. Button clicks and ended
 * drags go through ChangePage, which clamps the page and starts a slide, while ImmediateChangePage
 * places the content without one. Two indices are kept: prevPageIndex changes as soon as a slide
 * is asked for, prevPageIndexLate when it has finished. The page width comes from the grid in
 * Awake, and unless it is positive no page change is made.
 */
#include "game/ui/PageScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "util/TimedCalls.h"

RADISH_COMPONENT(PageScrollRect, engine::ScrollRect) {
    t.Field("duration", &PageScrollRect::duration)
        .Field("prevButton", &PageScrollRect::prevButton)
        .Field("nextButton", &PageScrollRect::nextButton)
        .Field("onPageChanged", &PageScrollRect::onPageChanged)
        .Method("ChangePage", &PageScrollRect::ChangePage)
        .Method("ImmediateChangePage", &PageScrollRect::ImmediateChangePage);
}

void PageScrollRect::Awake() {
    if (content)
        if (auto* grid = content->gameObject()->GetComponent<engine::GridLayoutGroup>())
            pageWidth = grid->cellSize.x + grid->spacing.x;
    engine::Ref<PageScrollRect> self(this);
    if (prevButton) {
        prevButton->gameObject()->SetActive(prevPageIndex > 0);
        prevButton->onClick.AddListener([self] {
            if (self) self->ChangePage(self->prevPageIndexLate - 1);
        });
    }
    if (nextButton)
        nextButton->onClick.AddListener([self] {
            // Counts from the last finished slide: two quick taps at page 1 both ask for page 2.
            if (self) self->ChangePage(self->prevPageIndexLate + 1);
        });
}

int PageScrollRect::PageCount() const {
    if (!content) return 0;
    int count = 0;
    for (engine::Transform* child : content->children())
        if (child->gameObject()->activeSelf()) ++count;
    return count;
}

int PageScrollRect::ClampPage(int pageIndex) const {
    // With no pages the upper bound would be -1, below the lower one, which std::clamp does not
    // allow; it is raised to 0.
    return std::clamp(pageIndex, 0, std::max(0, PageCount() - 1));
}

void PageScrollRect::PlaceContentX(float x) {
    engine::Vector2 p = content->anchoredPosition();
    content->SetAnchoredPosition({x, p.y});
    UpdateBounds();
}

void PageScrollRect::UpdateButtons(int pageIndex) {
    if (prevButton) prevButton->gameObject()->SetActive(pageIndex > 0);
    if (nextButton) nextButton->gameObject()->SetActive(pageIndex < PageCount() - 1);
}

void PageScrollRect::ChangePage(int pageIndex) {
    if (!content || pageWidth <= 0) return;
    const int index = ClampPage(pageIndex);
    const float from = content->anchoredPosition().x;
    const float target = TargetX(index);
    if (from != target) {
        TimedCalls::SafeStopRoutine(slide);
        // Travel sets the time: with a page width of 400, going from -100 to -400 takes 0.75 of
        // `duration`. The t * t below starts slowly, covering a quarter of the way at half time.
        const float seconds = duration * std::fabs(target - from) / pageWidth;
        slide = TimedCalls::CallLerpRealtime(
            this, seconds, [this, from, target](float t) { PlaceContentX(from + (target - from) * t * t); },
            [this, index] {
                prevPageIndexLate = index;
                UpdateButtons(index);
                onPageChanged.Invoke(index);
            });
    }
    // Set at once, so that a slide stopped by a press can be taken up again in OnPointerUp.
    prevPageIndex = index;
}

void PageScrollRect::ImmediateChangePage(int pageIndex) {
    if (!content || pageWidth <= 0) return;
    const int index = ClampPage(pageIndex);
    if (content->anchoredPosition().x != TargetX(index)) {
        TimedCalls::SafeStopRoutine(slide);
        PlaceContentX(TargetX(index));
    }
    UpdateButtons(index);
    prevPageIndex = prevPageIndexLate = index;
}

void PageScrollRect::OnEndDrag(engine::PointerEventData& e) {
    engine::ScrollRect::OnEndDrag(e);
    // Ends the base class's own glide, which would move the content against the slide.
    StopMovement();
    if (!content || pageWidth <= 0) return;
    int page =
        static_cast<int>(std::nearbyint(-content->anchoredPosition().x / pageWidth));  // halves to even
    // The flick in the view's own units, as the content moves.
    const engine::Vector3 now = viewRect()->InverseTransformPoint({e.position.x, e.position.y, 0});
    const engine::Vector3 before =
        viewRect()->InverseTransformPoint({e.position.x - e.delta.x, e.position.y - e.delta.y, 0});
    const float movement = now.x - before.x;
    // Only a drag still nearest its old page counts as a flick. At page 1 a movement of -8 gives
    // page 2 and +8 gives page 0.
    if (page == prevPageIndex && std::fabs(movement) >= FlickDistance) page -= movement > 0 ? 1 : -1;
    ChangePage(page);
}

void PageScrollRect::OnPointerDown(engine::PointerEventData&) { TimedCalls::SafeStopRoutine(slide); }

void PageScrollRect::OnPointerUp(engine::PointerEventData&) {
    if (!isDragging()) ChangePage(prevPageIndex);
}
