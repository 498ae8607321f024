#pragma once
// A transform laid out inside its parent's rectangle: anchors (fractions of the parent's
// rectangle), a pivot (fraction of its own), a size relative to the anchors and a position
// of the pivot relative to the anchor point.
//
// The local position stays the source of truth for the world transform; the anchor point it
// was measured from is cached, so a parent that changes size re-places its children on the
// next Refresh (the canvas does that every frame) while code that moves localPosition or the
// world position directly keeps working.
#include "engine/core/Transform.h"

namespace engine {

class RectTransform : public Transform {
public:
    enum class Axis { Horizontal, Vertical };
    enum class Edge { Left, Right, Top, Bottom };

    Vector2 anchorMin() const { return anchorMin_; }
    void SetAnchorMin(Vector2 v);
    Vector2 anchorMax() const { return anchorMax_; }
    void SetAnchorMax(Vector2 v);
    Vector2 pivot() const { return pivot_; }
    // Keeps anchoredPosition and sizeDelta, so the rectangle moves around the new pivot.
    void SetPivot(Vector2 v);
    // The pivot's position relative to the anchor point, in the parent's units.
    Vector2 anchoredPosition() const;
    void SetAnchoredPosition(Vector2 v);
    // The size beyond the distance between the anchors (the size itself when they meet).
    Vector2 sizeDelta() const { return sizeDelta_; }
    void SetSizeDelta(Vector2 v);
    // The lower-left and upper-right corners relative to the lower-left and upper-right anchors.
    Vector2 offsetMin() const;
    void SetOffsetMin(Vector2 v);
    Vector2 offsetMax() const;
    void SetOffsetMax(Vector2 v);

    // The rectangle in local space, relative to the pivot.
    Rect rect() const;
    // The size of the parent's rectangle (zero at a root).
    Vector2 ParentSize() const;
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    // Anchors to one edge of the parent and places the rectangle `inset` from it with `size`.
    void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);

    // Corners in order bottom-left, top-left, top-right, bottom-right.
    void GetLocalCorners(Vector3 out[4]) const;
    // Refreshes the ancestors first, so the corners are those of the current layout.
    void GetWorldCorners(Vector3 out[4]);
    // The bounding box of the world corners. On a screen-space canvas world units are pixels.
    Rect ScreenRect();

    // Re-places this rectangle in its parent's current rectangle (keeps anchoredPosition).
    void Refresh();
    // Refreshes from the root down to this one.
    void RefreshChain();
    // Refreshes this one and every rect transform below it, parents first.
    void RefreshTree();

    // The registry's setters for content: offsets given in content are re-applied when the
    // pivot is read after them (content fields are read in name order), so a file means
    // the same whatever fields it combines.
    void ContentSetPivot(Vector2 v);
    void ContentSetOffsetMin(Vector2 v);
    void ContentSetOffsetMax(Vector2 v);
    void ContentSetAnchoredPosition(Vector2 v);
    void ContentSetSizeDelta(Vector2 v);

protected:
    void OnParentChanged(bool worldPositionStays) override;

private:
    Vector2 AnchorPoint() const;
    // Takes the current local position as measured from the current anchor point, once.
    void Measure();
    RectTransform* ParentRect() const;

    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 pivot_{0.5f, 0.5f};
    Vector2 sizeDelta_{100, 100};
    Vector2 anchorRef_;  // the anchor point localPosition was last measured from
    // False until first measured: a new rect transform keeps the local position it was given.
    bool anchorRefValid_ = false;
    bool contentOffsetMin_ = false, contentOffsetMax_ = false;
    Vector2 contentOffsetMinValue_, contentOffsetMaxValue_;
};

}  // namespace engine
