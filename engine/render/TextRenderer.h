#pragma once
// Texts drawn with SDL2_ttf: a font resource by name, a size, a colour, the rich-text subset
// (RichText.h), line breaks, wrapping, alignment and overflow. A laid-out text is rasterised
// into one texture and cached, so an unchanged text costs one quad per frame; a change of
// alpha alone (fades) reuses the cached texture.
//
// Units: sizes, rectangles and measurements are in the draw list's current units;
// `pixelsPerUnit` says how many screen pixels one unit covers, so the text is rasterised at
// the size it appears (the UI passes its canvas scale factor; screen-space drawing uses 1).
#include <list>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Font.h"

namespace engine {

class DrawList;
class Texture;

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};
enum class HorizontalWrapMode { Wrap, Overflow };
enum class VerticalWrapMode { Truncate, Overflow };

struct TextStyle {
    std::string font = "Default";  // resource "Fonts/<font>"
    float size = 32;
    Color color = Color::White();
    bool richText = true;
    bool bold = false;
    TextAnchor alignment = TextAnchor::UpperLeft;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
    float lineSpacing = 1;
    TextScript script = TextScript::Latin;  // which faces CJK characters take
    float pixelsPerUnit = 1;
};

// A laid-out text: its rasterised texture and size in units.
struct TextLayout {
    std::shared_ptr<Texture> texture;  // null for empty text
    Vector2 size;                      // in units
    int lineCount = 0;
    std::vector<std::string> lines;  // the characters of each line, tags and line breaks left out
};

class TextRenderer {
public:
    TextRenderer();
    ~TextRenderer();

    // The size of the text laid out with wrapping at `maxWidth` units (<= 0: no wrapping).
    Vector2 Measure(std::string_view text, const TextStyle& style, float maxWidth = 0);
    // Lays the text out inside `rect` (x, y bottom-left, in the current space) by the style's
    // alignment, wrap and overflow, and draws it.
    void Draw(DrawList& drawList, std::string_view text, const TextStyle& style, const Rect& rect);
    // The cached layout for a text wrapped at `maxWidth` and cut to `maxHeight` (<= 0: no limit).
    const TextLayout& Layout(std::string_view text, const TextStyle& style, float maxWidth,
                             float maxHeight = 0);

    // Drops cached layouts not used for `frames` frames; the render system calls it each frame.
    void EndFrame(int frames = 120);
    size_t cachedCount() const { return cache_.size(); }

    // The renderer of the render system of the current world.
    static TextRenderer& Current();

private:
    struct Entry {
        TextLayout layout;
        long long lastUsed = 0;
    };
    std::unordered_map<std::string, Entry> cache_;
    long long frame_ = 0;
};

}  // namespace engine
