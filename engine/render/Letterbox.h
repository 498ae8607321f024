#pragma once
// Where the game's screen lies in a device's output. A game may cap its aspect (the app
// sets the portrait 9:16): an output wider than that shows the game in a centred column of
// that aspect with black bars left and right, and touches are mapped into the column
// (touches on the bars keep positions outside 0..width). A narrower output (taller phones,
// the 750x1334 reference) is the game's screen as it is: the cameras show more height,
// never less width. Without a cap (the engine's default, and tests) the screen is the
// whole output.
//
// Screen::width() and height() are the column's size; screen points have their origin at
// the column's bottom-left corner.
#include "engine/core/Math.h"

namespace engine {

struct Letterbox {
    // The widest aspect shown, as width:height in whole numbers; 0:0 removes the cap.
    static void SetMaxAspect(int width, int height);
    // The column in output pixels (x from the left, y from the bottom), whole pixels.
    static Rect Area(int outputWidth, int outputHeight);
    // An output point (x from the left, y from the bottom) to a screen point.
    static Vector2 ToScreen(Vector2 outputPoint, int outputWidth, int outputHeight);
};

}  // namespace engine
