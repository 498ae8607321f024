#pragma once
// A view that moves its content by dragging. The content's rectangle is kept over the
// viewport (the view's own rectangle when no viewport is set) by the movement type:
// Elastic lets a drag pull past the edge with growing resistance and springs back (over
// about `elasticity` seconds); Clamped never goes past; Unrestricted goes anywhere. After a
// drag the content glides on with its release velocity, decaying by decelerationRate per
// second. Time is real time, so views scroll while the game is paused.
//
// The drag handlers are virtual so that a variant (a paged view) can add to them.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/ui/EventInterfaces.h"

namespace engine {

class RectTransform;

enum class MovementType { Unrestricted, Elastic, Clamped };

class ScrollRect : public Component,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler {
public:
    Ref<RectTransform> content;
    Ref<RectTransform> viewport;
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f;
    bool inertia = true;
    float decelerationRate = 0.135f;
    // Canvas units per second.
    Vector2 velocity;
    // Raised with the normalised position (x, y) whenever the content or the view moves.
    EventOf<float, float> onValueChanged;

    // 0 shows the content's left (bottom) end, 1 its right (top) end.
    Vector2 normalizedPosition();
    void SetNormalizedPosition(Vector2 v);
    float horizontalNormalizedPosition() { return normalizedPosition().x; }
    void SetHorizontalNormalizedPosition(float v) { SetNormalizedPosition(v, 0); }
    float verticalNormalizedPosition() { return normalizedPosition().y; }
    void SetVerticalNormalizedPosition(float v) { SetNormalizedPosition(v, 1); }
    void StopMovement() { velocity = {}; }
    bool isDragging() const { return dragging_; }

    void OnInitializePotentialDrag(PointerEventData& e) override;
    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;
    void LateUpdate() override;
    void OnEnable() override;
    void OnDisable() override;

protected:
    struct Box {
        Vector2 min, max;
        Vector2 size() const { return max - min; }
        bool operator==(const Box&) const = default;
    };
    RectTransform* viewRect() const;
    void UpdateBounds();
    // How far the content must move to come back inside the limits after moving by delta.
    Vector2 CalculateOffset(Vector2 delta) const;
    void SetContentAnchoredPosition(Vector2 position);
    void SetNormalizedPosition(float value, int axis);
    Box viewBounds_, contentBounds_;

private:
    void UpdatePrevData();
    Vector2 pointerStartLocal_, contentStartPosition_;
    bool dragging_ = false;
    Box prevViewBounds_, prevContentBounds_;
    Vector2 prevPosition_;
};

}  // namespace engine
