#pragma once
// The size in pixels of the screen the canvases fill. The renderer's window or off-screen
// target supplies it through SetProvider; tests set a fixed size. Without either it is the
// reference portrait screen, 750 x 1334.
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
