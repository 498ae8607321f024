/*
 * Raises isScroll once the base class has handled the start of a drag and lowers it once the end
 * is handled, so it is still true during the base's OnEndDrag.
 */
#include "game/ui/ScrollRectWrap.h"

#include "engine/core/Registry.h"

RADISH_COMPONENT(ScrollRectWrap, engine::ScrollRect) { t.Field("isScroll", &ScrollRectWrap::isScroll); }

void ScrollRectWrap::OnBeginDrag(engine::PointerEventData& e) {
    engine::ScrollRect::OnBeginDrag(e);
    isScroll = true;
}

void ScrollRectWrap::OnEndDrag(engine::PointerEventData& e) {
    engine::ScrollRect::OnEndDrag(e);
    isScroll = false;
}
