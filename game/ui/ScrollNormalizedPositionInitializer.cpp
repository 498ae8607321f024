/*
 * Sets the scroll view's normalized position once, at Start, from firstIndex and the number of
 * active children.
 */
#include "game/ui/ScrollNormalizedPositionInitializer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

RADISH_COMPONENT(ScrollNormalizedPositionInitializer, engine::Component) {
    t.Field("initializeHorizontal", &ScrollNormalizedPositionInitializer::initializeHorizontal)
        .Field("initializeVertical", &ScrollNormalizedPositionInitializer::initializeVertical)
        .Field("firstIndex", &ScrollNormalizedPositionInitializer::firstIndex);
}

void ScrollNormalizedPositionInitializer::Start() {
    auto* scroll = gameObject()->GetComponent<engine::ScrollRect>();
    if (!scroll || !scroll->content) return;
    int active = 0;
    for (engine::Transform* child : scroll->content->children())
        if (child->gameObject()->activeSelf()) ++active;
    // Keeps the divisor below at 1 or more.
    if (active < 2) return;
    // With five active children and firstIndex 1 this is 2 / 4, so 0.5; firstIndex 0 gives 0.25.
    const float position = static_cast<float>(firstIndex + 1) / static_cast<float>(active - 1);
    if (initializeHorizontal) scroll->SetHorizontalNormalizedPosition(position);
    // Counted from the other end: 0.25 along becomes 0.75.
    if (initializeVertical) scroll->SetVerticalNormalizedPosition(1 - position);
}
