#include "engine/ui/UIScreen.h"

namespace engine {

namespace {
Vector2 fixedSize;
std::function<Vector2()> provider;
}  // namespace

Vector2 UIScreen::Size() {
    if (fixedSize.x > 0 && fixedSize.y > 0) return fixedSize;
    if (provider) {
        Vector2 s = provider();
        if (s.x > 0 && s.y > 0) return s;
    }
    return {750, 1334};
}

void UIScreen::SetSize(Vector2 size) { fixedSize = size; }
void UIScreen::SetProvider(std::function<Vector2()> p) { provider = std::move(p); }

}  // namespace engine
