#pragma once
// Lets an animation move its object among its siblings: `siblingOrder` (animatable) is rounded
// to the nearest whole index, halves to the even one (2.5 gives 2, 3.5 gives 4), and the object
// moves there once the value changed; the field then reads the index it actually got.
#include "engine/core/Component.h"

class AnimateHierarchyOrder : public engine::Component {
public:
    float siblingOrder = 0;

    void UpdateOrder(int order);
    void UpdateOrder();

    void Awake() override;
    void LateUpdate() override;  // after the animations have written the field

private:
    float applied_ = 0;  // the value last applied
};
