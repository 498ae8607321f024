/*
 * Keeps an object's sibling position in step with a float field. Awake takes both the field and
 * `applied_` from the current index, LateUpdate compares the two, and a difference goes through
 * UpdateOrder, which moves the transform and reads back its index.
 */
#include "util/AnimateHierarchyOrder.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"

void AnimateHierarchyOrder::Awake() {
    siblingOrder = applied_ = static_cast<float>(transform()->GetSiblingIndex());
}

void AnimateHierarchyOrder::UpdateOrder(int order) {
    siblingOrder = static_cast<float>(order);
    UpdateOrder();
}

void AnimateHierarchyOrder::UpdateOrder() {
    // std::nearbyint rounds halves to the even neighbour in the default rounding mode.
    int index = static_cast<int>(std::nearbyint(siblingOrder));
    if (index != transform()->GetSiblingIndex()) {
        transform()->SetSiblingIndex(index < 0 ? 0 : index);
        siblingOrder = static_cast<float>(transform()->GetSiblingIndex());
    }
    // Recorded even without a move: 2.3 at index 2 stays in the field, and LateUpdate would
    // otherwise repeat the call every frame.
    applied_ = siblingOrder;
}

void AnimateHierarchyOrder::LateUpdate() {
    if (siblingOrder != applied_) UpdateOrder();
}

RADISH_COMPONENT(AnimateHierarchyOrder, engine::Component) {
    t.Field("siblingOrder", &AnimateHierarchyOrder::siblingOrder)
        .Method("UpdateOrder",
                static_cast<void (AnimateHierarchyOrder::*)(int)>(&AnimateHierarchyOrder::UpdateOrder));
}
