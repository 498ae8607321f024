#pragma once
// What a graphic draws with in the UI pass.
#include "engine/core/Math.h"

namespace engine {

class DrawList;
class TextRenderer;

struct UIDrawContext {
    DrawList& drawList;
    TextRenderer& text;
    // The canvas groups' alpha and the like, applied on top of the graphic's own colours.
    float alpha = 1;
    // Screen pixels per canvas unit (the canvas's scale factor), for sharp text.
    float pixelsPerUnit = 1;
};

}  // namespace engine
