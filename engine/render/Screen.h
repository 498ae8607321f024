#pragma once
// The size of the screen in pixels: the current render device's output, or the size set
// before any device exists (headless default 750x1334).
namespace engine {

class Screen {
public:
    static int width();
    static int height();
    static void SetSize(int width, int height);
};

}  // namespace engine
