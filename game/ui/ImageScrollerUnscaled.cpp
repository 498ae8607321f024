/*
 * Overrides only the frame time, so the scrolling itself stays in ImageScroller.
 */
#include "game/ui/ImageScrollerUnscaled.h"

#include "engine/core/Registry.h"
#include "engine/core/Time.h"

RADISH_COMPONENT(ImageScrollerUnscaled, ImageScroller) {}

float ImageScrollerUnscaled::FrameTime() const { return engine::Time::unscaledDeltaTime(); }
