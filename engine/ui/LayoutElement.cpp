/*
 * Answers layout size queries for an object by asking the enabled ILayoutElement components on it
 * and letting their priorities decide. The three size getters share one search, Property, and
 * differ in the value they read; axis 0 means width and anything else height. Nothing is cached,
 * so each query walks the components again.
 */
#include "engine/ui/LayoutElement.h"

#include <algorithm>
#include <functional>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/ui/RectTransform.h"

namespace engine::LayoutUtility {

static float Property(RectTransform& rt, const std::function<float(const ILayoutElement&)>& get) {
    float result = 0;
    int best = std::numeric_limits<int>::min();
    for (auto& c : rt.gameObject()->components()) {
        auto* e = dynamic_cast<ILayoutElement*>(c.get());
        if (!e || !c->enabled()) continue;
        // An ignoring LayoutElement does not supply sizes either, though other elements on the
        // same object still do.
        if (auto* le = dynamic_cast<LayoutElement*>(c.get()); le && le->ignoreLayout) continue;
        int prio = e->layoutPriority();
        if (prio < best) continue;
        float v = get(*e);
        // An unset value is skipped before it can raise best, so a lower priority may still
        // answer: priority 1 with -1 and priority 0 with 40 gives 40, in either order.
        if (v < 0) continue;
        if (prio > best) {
            best = prio;
            // A higher priority replaces the result even when its value is smaller.
            result = v;
        } else {
            result = std::max(result, v);
        }
    }
    return result;
}

float GetMinSize(RectTransform& rt, int axis) {
    return Property(rt, [axis](const ILayoutElement& e) { return axis == 0 ? e.minWidth() : e.minHeight(); });
}

float GetPreferredSize(RectTransform& rt, int axis) {
    float pref = Property(
        rt, [axis](const ILayoutElement& e) { return axis == 0 ? e.preferredWidth() : e.preferredHeight(); });
    // Keeps preferred from falling below minimum: a minimum of 50 and a preferred size of 30 give
    // 50.
    return std::max(GetMinSize(rt, axis), pref);
}

float GetFlexibleSize(RectTransform& rt, int axis) {
    return Property(
        rt, [axis](const ILayoutElement& e) { return axis == 0 ? e.flexibleWidth() : e.flexibleHeight(); });
}

bool IgnoresLayout(RectTransform& rt) {
    // One enabled component with the flag is enough, whatever its priority.
    for (LayoutElement* le : rt.gameObject()->GetComponents<LayoutElement>())
        if (le->enabled() && le->ignoreLayout) return true;
    return false;
}

}  // namespace engine::LayoutUtility

namespace engine {
RADISH_COMPONENT(LayoutElement, Component) {
    t.Field("ignoreLayout", &LayoutElement::ignoreLayout)
        .Field("minWidth", &LayoutElement::minWidthValue)
        .Field("minHeight", &LayoutElement::minHeightValue)
        .Field("preferredWidth", &LayoutElement::preferredWidthValue)
        .Field("preferredHeight", &LayoutElement::preferredHeightValue)
        .Field("flexibleWidth", &LayoutElement::flexibleWidthValue)
        .Field("flexibleHeight", &LayoutElement::flexibleHeightValue)
        .Field("layoutPriority", &LayoutElement::priority);
}
}  // namespace engine
