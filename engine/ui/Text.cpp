/*
 * Turns a label's fields into a TextStyle and hands it to the text renderer for measuring and
 * drawing. Prepare and Draw both go through Style, which starts from BaseStyle and, with best fit
 * on, replaces the size with the result of FittedSize's search over the current rectangle. The
 * script is a single value shared by all texts, read each time a style is built. Without
 * RADISH_UI_HAS_RENDER, drawing does nothing and the preferred sizes are 0.
 */
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Registry.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/TextAnchorNames.h"
#include "engine/ui/UIDrawContext.h"
#ifdef RADISH_UI_HAS_RENDER
#include "engine/render/DrawList.h"
#endif

namespace engine {

namespace {
TextScript currentScript = TextScript::Latin;
}

void Text::SetScript(TextScript s) { currentScript = s; }
TextScript Text::script() { return currentScript; }

TextStyle Text::BaseStyle(float pixelsPerUnit) const {
    TextStyle s;
    s.font = font;
    s.size = static_cast<float>(fontSize);
    s.color = color;
    s.richText = supportRichText;
    s.bold = fontStyle == FontStyle::Bold;
    s.alignment = alignment;
    s.horizontalOverflow = horizontalOverflow;
    s.verticalOverflow = verticalOverflow;
    s.lineSpacing = lineSpacing;
    s.script = currentScript;
    s.pixelsPerUnit = pixelsPerUnit;
    return s;
}

TextStyle Text::Style(float pixelsPerUnit) const {
    TextStyle s = BaseStyle(pixelsPerUnit);
#ifdef RADISH_UI_HAS_RENDER
    if (resizeTextForBestFit)
        if (RectTransform* rt = rectTransform()) {
            Rect r = rt->rect();
            s.size = FittedSize(TextRenderer::Current(), r.width, r.height);
        }
#endif
    return s;
}

float Text::FittedSize([[maybe_unused]] TextRenderer& tr, [[maybe_unused]] float width,
                       [[maybe_unused]] float height) const {
    // Limits that make no sense are repaired rather than refused: 0 and -5 give 1 to 1, and 20 and
    // 10 give 20 to 20.
    int lo = std::max(1, resizeTextMinSize), hi = std::max(lo, resizeTextMaxSize);
#ifdef RADISH_UI_HAS_RENDER
    // The largest size from min to max that fits, else the smallest. Each size measured opens
    // the fonts at that size, so the search starts from a guess: text grows about in proportion
    // to its size (a wrapped paragraph in both directions, so its height with the square).
    TextStyle s = BaseStyle(1);
    const bool wrap = horizontalOverflow == HorizontalWrapMode::Wrap;
    auto measure = [&](int size) {
        s.size = static_cast<float>(size);
        return tr.Measure(text, s, wrap ? width : 0);
    };
    // With wrapping the width was already handed to Measure as the line limit, so only the height
    // decides. The 0.01 lets a text through that misses the edge by rounding alone.
    auto fitsIn = [&](Vector2 m) { return m.y <= height + 0.01f && (wrap || m.x <= width + 0.01f); };
    auto fits = [&](int size) { return fitsIn(measure(size)); };
    const Vector2 atMax = measure(hi);
    if (fitsIn(atMax)) return static_cast<float>(hi);
    // For example, a wrapped text 400 high at size 40 in a rectangle 100 high gives sqrt(0.25) =
    // 0.5, so the guess is 20. Without wrapping the tighter of the two directions decides.
    float scale = wrap ? std::sqrt(height / atMax.y) : std::min(width / atMax.x, height / atMax.y);
    const float at =
        std::clamp(static_cast<float>(hi) * scale, static_cast<float>(lo), static_cast<float>(hi - 1));
    // A ratio of 0/0 or the root of a negative height is NaN, and converting NaN to int is
    // undefined, so the search then starts at the smallest size.
    int guess = std::isnan(at) ? lo : static_cast<int>(at);
    // From the guess, steps that double until they pass the edge between fitting and not...
    if (guess == lo || fits(guess)) {
        // From here on lo fits, or is the smallest size and is accepted unmeasured, while hi is a
        // size known not to fit. From 20 with a maximum of 40 this tries 21, 23 and 27; if 27
        // fails, the answer lies from 23 to 26.
        lo = guess;
        for (int step = 1; lo + step < hi; step *= 2) {
            if (!fits(lo + step)) {
                hi = lo + step;
                break;
            }
            lo += step;
        }
    } else {
        // The same walk downwards: from a failed 20 it tries 19, 17 and 13. If none fits, lo is
        // still the smallest size.
        hi = guess;
        for (int step = 1; hi - step > lo; step *= 2) {
            if (fits(hi - step)) {
                lo = hi - step;
                break;
            }
            hi -= step;
        }
    }
    // ... then halving between the last two.
    while (hi - lo > 1) {
        // The gap is at least 2, so mid lies strictly between the two and each pass shrinks the
        // range. With 23 and 27, 25 fits and 26 does not, so 25 is returned.
        int mid = (lo + hi) / 2;
        (fits(mid) ? lo : hi) = mid;
    }
#endif
    return static_cast<float>(lo);
}

float Text::ScreenPixelsPerUnit(const UIDrawContext& ctx) const {
    // The canvas scale and any scale in between.
    float scale = std::fabs(transform()->lossyScale().x);
    // A text scaled to zero has no usable density of its own and takes the context's. The absolute
    // value above makes a mirrored scale of -2 count as 2.
    return scale > 0 ? scale : ctx.pixelsPerUnit;
}

// The fitted size is what costs: each size measured opens the fonts at it.
void Text::Prepare(UIDrawContext& ctx) {
    // The style itself is thrown away; the call is made for the measuring it causes. The test
    // matches the one in Draw, so a text that will not be drawn costs nothing here.
    if (rectTransform() && !text.empty()) Style(ScreenPixelsPerUnit(ctx));
}

void Text::Draw([[maybe_unused]] UIDrawContext& ctx) {
#ifdef RADISH_UI_HAS_RENDER
    RectTransform* rt = rectTransform();
    if (!rt || text.empty()) return;
    TextStyle s = Style(ScreenPixelsPerUnit(ctx));
    // Tinted before the effects run, because their copies take their colour from s.color and so
    // fade with the label.
    s.color = color * DrawTint(ctx.alpha);
    // The draw list works in the rectangle's local space, mapped to the screen.
    Vector3 o = transform()->TransformPoint({0, 0, 0});
    // Subtracting the transformed origin leaves the axes alone, with rotation and scale but no
    // translation. At (100, 50) with scale 2, ex is (2, 0), ey is (0, 2) and o is (100, 50).
    Vector3 ex = transform()->TransformPoint({1, 0, 0}) - o;
    Vector3 ey = transform()->TransformPoint({0, 1, 0}) - o;
    ctx.drawList.PushTransform(Affine2D{ex.x, ex.y, ey.x, ey.y, o.x, o.y});
    Rect r = rt->rect();
    // The copies go first so that the label covers them. Each keeps the rectangle's size and moves
    // only its corner, so it wraps exactly like the label.
    for (Shadow* effect : Shadow::On(*gameObject()))
        for (Vector2 d : effect->Offsets()) {
            TextStyle copy = s;
            copy.color = effect->CopyColor(s.color);
            ctx.text.Draw(ctx.drawList, text, copy, {r.x + d.x, r.y + d.y, r.width, r.height});
        }
    ctx.text.Draw(ctx.drawList, text, s, r);
    ctx.drawList.PopTransform();
#endif
}

float Text::preferredWidth() const {
#ifdef RADISH_UI_HAS_RENDER
    return TextRenderer::Current().Measure(text, Style(), 0).x;
#else
    return 0;
#endif
}

float Text::preferredHeight() const {
#ifdef RADISH_UI_HAS_RENDER
    RectTransform* rt = rectTransform();
    // A width of 0 measures without wrapping. With wrapping the result depends on the rectangle's
    // current width, so that width must be settled before the height is asked for.
    float width = rt && horizontalOverflow == HorizontalWrapMode::Wrap ? rt->rect().width : 0;
    return TextRenderer::Current().Measure(text, Style(), width).y;
#else
    return 0;
#endif
}

}  // namespace engine

RADISH_ENUM(engine::FontStyle, "Normal", "Bold");
RADISH_ENUM(engine::HorizontalWrapMode, "Wrap", "Overflow");
RADISH_ENUM(engine::VerticalWrapMode, "Truncate", "Overflow");

namespace engine {
RADISH_COMPONENT(Text, Graphic) {
    t.Field("text", &Text::text)
        .Field("font", &Text::font)
        .Field("fontSize", &Text::fontSize)
        .Field("fontStyle", &Text::fontStyle)
        .Field("alignment", &Text::alignment)
        .Field("supportRichText", &Text::supportRichText)
        .Field("horizontalOverflow", &Text::horizontalOverflow)
        .Field("verticalOverflow", &Text::verticalOverflow)
        .Field("lineSpacing", &Text::lineSpacing)
        .Field("resizeTextForBestFit", &Text::resizeTextForBestFit)
        .Field("resizeTextMinSize", &Text::resizeTextMinSize)
        .Field("resizeTextMaxSize", &Text::resizeTextMaxSize)
        .Method("SetText", &Text::SetText);
}
}  // namespace engine
