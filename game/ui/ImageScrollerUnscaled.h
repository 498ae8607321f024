#pragma once
// An ImageScroller on the unscaled frame time: it keeps moving while the game is paused.
#include "game/ui/ImageScroller.h"

class ImageScrollerUnscaled : public ImageScroller {
protected:
    float FrameTime() const override;
};
