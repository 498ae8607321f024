#pragma once
// A scroll view that rests on whole pages, like a phone's paged list. Its content is laid out
// by a grid, one cell per page (the content's active children are the pages); a page is one
// cell width plus the grid's spacing. A drag that ends settles on the nearest page, and a short
// flick that would stay on the same page turns one page in its direction. The optional buttons
// turn one page back or on and show only where there is a page to go to. onPageChanged tells
// the new page once a slide has ended; a jump with ImmediateChangePage tells nobody.
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/ui/ScrollRect.h"
#include "util/RoutineHandle.h"

namespace engine {
class Button;
}

using PageChangedEvent = engine::EventOf<int>;

class PageScrollRect : public engine::ScrollRect,
                       public engine::IPointerDownHandler,
                       public engine::IPointerUpHandler {
public:
    // A drag whose last movement is at least this long (canvas units) flicks a page on.
    static constexpr float FlickDistance = 5;

    float duration = 0.2f;  // seconds of slide per page of travel
    engine::Ref<engine::Button> prevButton;
    engine::Ref<engine::Button> nextButton;
    PageChangedEvent onPageChanged;

    float PageWidth() const { return pageWidth; }
    // The page shown, or slid to.
    int PageIndex() const { return prevPageIndex; }
    int PageCount() const;

    void Awake() override;

    // Slides to the page (clamped to the pages there are) and tells onPageChanged at the end;
    // already there, nothing happens.
    void ChangePage(int pageIndex);
    // Jumps to the page (clamped) at once, without telling anyone.
    void ImmediateChangePage(int pageIndex);

    void OnEndDrag(engine::PointerEventData& e) override;
    // A touch stops a slide; lifted without dragging, the slide goes on to its page.
    void OnPointerDown(engine::PointerEventData& e) override;
    void OnPointerUp(engine::PointerEventData& e) override;

private:
    int ClampPage(int pageIndex) const;
    float TargetX(int pageIndex) const { return -pageWidth * static_cast<float>(pageIndex); }
    void PlaceContentX(float x);
    void UpdateButtons(int pageIndex);

    float pageWidth = 0;
    int prevPageIndex = 0;
    int prevPageIndexLate = 0;  // the page the last finished slide reached
    RoutineHandle slide;
};
