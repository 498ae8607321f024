#pragma once
// A label drawn with the render module's text renderer: a string in a font resource
// ("Fonts/<font>"), a size in canvas units, the graphic's colour, alignment inside the
// rectangle, the rich-text subset, wrapping and overflow, line spacing, and best fit (the
// largest size between the limits at which the text fits the rectangle). As a layout
// element its preferred size is the text's unwrapped width and its wrapped height.
#include <string>

#include "engine/render/TextRenderer.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutInterfaces.h"

namespace engine {

enum class FontStyle { Normal, Bold };

class Text : public Graphic, public ILayoutElement {
public:
    std::string text;
    std::string font = "Default";
    int fontSize = 32;
    FontStyle fontStyle = FontStyle::Normal;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool supportRichText = true;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
    float lineSpacing = 1;
    bool resizeTextForBestFit = false;
    int resizeTextMinSize = 10;
    int resizeTextMaxSize = 40;

    // Which faces CJK characters take in every text; the game sets it from its language.
    static void SetScript(TextScript script);
    static TextScript script();

    const std::string& GetText() const { return text; }
    void SetText(const std::string& value) { text = value; }
    // The style at the size it is drawn (best fit applied).
    TextStyle Style(float pixelsPerUnit = 1) const;

    void Draw(UIDrawContext& ctx) override;
    void Prepare(UIDrawContext& ctx) override;
    // Text draws its own quads; the mesh is the rectangle it lays out in.
    void PopulateMesh(UIMesh&) override {}

    float preferredWidth() const override;
    float preferredHeight() const override;
    int layoutPriority() const override { return 0; }

private:
    TextStyle BaseStyle(float pixelsPerUnit) const;
    float ScreenPixelsPerUnit(const UIDrawContext& ctx) const;
    float FittedSize(TextRenderer& tr, float width, float height) const;
};

}  // namespace engine
