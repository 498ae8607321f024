/*
 * Takes the screen size from the first source whose width and height are both above zero, asking
 * again at each call.
 */
#include "engine/ui/UIScreen.h"

#ifdef RADISH_UI_HAS_RENDER
#include "engine/render/Screen.h"
#endif

namespace engine {

namespace {
Vector2 fixedSize;
std::function<Vector2()> provider;
}  // namespace

Vector2 UIScreen::Size() {
    if (fixedSize.x > 0 && fixedSize.y > 0) return fixedSize;
    // An empty function counts as no provider, and an answer such as 0 x 1334 is passed over too.
    if (provider) {
        Vector2 s = provider();
        if (s.x > 0 && s.y > 0) return s;
    }
#ifdef RADISH_UI_HAS_RENDER
    if (Screen::width() > 0 && Screen::height() > 0)
        return {static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
#endif
    return {750, 1334};
}

void UIScreen::SetSize(Vector2 size) { fixedSize = size; }
void UIScreen::SetProvider(std::function<Vector2()> p) { provider = std::move(p); }

}  // namespace engine
