#include "engine/render/Letterbox.h"

#include <cmath>

#include "engine/render/Screen.h"

namespace engine {
namespace {
int gAspectW = 0, gAspectH = 0;
}

void Letterbox::SetMaxAspect(int width, int height) {
    bool valid = width > 0 && height > 0;
    gAspectW = valid ? width : 0;
    gAspectH = valid ? height : 0;
}

Rect Letterbox::Area(int w, int h) {
    w = std::max(1, w), h = std::max(1, h);
    Rect whole{0, 0, static_cast<float>(w), static_cast<float>(h)};
    // Compared in whole numbers, so that the cap's own aspect is never cut.
    if (gAspectW == 0 || static_cast<long long>(w) * gAspectH <= static_cast<long long>(h) * gAspectW)
        return whole;
    int column = std::max(1, static_cast<int>(std::lround(static_cast<double>(h) * gAspectW / gAspectH)));
    int x = (w - column) / 2;
    return {static_cast<float>(x), 0, static_cast<float>(column), static_cast<float>(h)};
}

Vector2 Letterbox::ToScreen(Vector2 p, int w, int h) {
    Rect a = Area(w, h);
    // A game drawn at a lower resolution takes its touches at that resolution.
    float sx = static_cast<float>(Screen::width()) / static_cast<float>(Screen::fullWidth());
    float sy = static_cast<float>(Screen::height()) / static_cast<float>(Screen::fullHeight());
    return {(p.x - a.x) * sx, (p.y - a.y) * sy};
}

}  // namespace engine
