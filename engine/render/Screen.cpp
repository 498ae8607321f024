#include "engine/render/Screen.h"

#include "engine/render/Letterbox.h"

namespace engine {
namespace {
int gWidth = 750, gHeight = 1334;
}

int Screen::width() { return gWidth; }
int Screen::height() { return gHeight; }
void Screen::SetSize(int w, int h) {
    gWidth = w > 0 ? w : 1;
    gHeight = h > 0 ? h : 1;
}

void Screen::SetOutputSize(int outputWidth, int outputHeight) {
    Rect area = Letterbox::Area(outputWidth, outputHeight);
    SetSize(static_cast<int>(area.width), static_cast<int>(area.height));
}

}  // namespace engine
