#pragma once
// The size in pixels of the screen the canvases fill: a fixed size when set (tests), else a
// provider's, else the render module's screen, else the reference portrait screen 750 x 1334.
#include <functional>

#include "engine/core/Math.h"

namespace engine {

class UIScreen {
public:
    static Vector2 Size();
    // A fixed size for tests and headless runs; a zero size clears it.
    static void SetSize(Vector2 size);
    static void SetProvider(std::function<Vector2()> provider);
};

}  // namespace engine
