#pragma once
// The size of the screen in pixels: the game's column (Letterbox.h) of the current render
// device's output, set by whoever makes a device and kept by the render system while it draws
// (headless default 750x1334).
namespace engine {

class Screen {
public:
    static int width();
    static int height();
    static void SetSize(int width, int height);
    // The game's column of an output of this size.
    static void SetOutputSize(int outputWidth, int outputHeight);
};

}  // namespace engine
