#pragma once
// A scroll view that tells whether a finger is dragging it, so that controls on its content can
// ignore the release that ends a drag.
#include "engine/ui/ScrollRect.h"

class ScrollRectWrap : public engine::ScrollRect {
public:
    bool isScroll = false;

    bool IsScroll() const { return isScroll; }

    void OnBeginDrag(engine::PointerEventData& e) override;
    void OnEndDrag(engine::PointerEventData& e) override;
};
