#pragma once
// The layout protocol run by every layout pass: first each element works out its sizes
// (children before parents), then each controller sets the rectangles it drives (parents
// before children); horizontally first, then vertically, because heights often depend on
// widths (wrapped text, grids).
namespace engine {

class ILayoutElement {
public:
    virtual ~ILayoutElement() = default;
    virtual void CalculateLayoutInputHorizontal() {}
    virtual void CalculateLayoutInputVertical() {}
    virtual float minWidth() const { return 0; }
    virtual float preferredWidth() const { return 0; }
    virtual float flexibleWidth() const { return -1; }
    virtual float minHeight() const { return 0; }
    virtual float preferredHeight() const { return 0; }
    virtual float flexibleHeight() const { return -1; }
    // Among several elements on one object, the highest priority answers.
    virtual int layoutPriority() const { return 0; }
};

class ILayoutController {
public:
    virtual ~ILayoutController() = default;
    virtual void SetLayoutHorizontal() = 0;
    virtual void SetLayoutVertical() = 0;
};

}  // namespace engine
