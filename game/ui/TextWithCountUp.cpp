/*
 * Counts a label from one given number to another by rewriting its formatted text at each step.
 * Both public forms pass their interpolation function to the shared Count template, which handles
 * stopping, hidden labels and the final text.
 */
#include "game/ui/TextWithCountUp.h"

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "game/ui/CountUp.h"
#include "util/Format.h"
#include "util/TimedCalls.h"

template <class V>
void TextWithCountUp::Count(const std::string& format, V from, V to, float duration, V (*at)(V, V, float)) {
    TimedCalls::SafeStopRoutine(routine);
    if (!gameObject()->activeInHierarchy()) {
        text = Format(format, to);
        return;
    }
    // The format and numbers are captured by value because the steps run after this call returns.
    // The end callback writes the exact target.
    routine = TimedCalls::CallLerpSmooth(
        this, duration, [this, format, from, to, at](float t) { text = Format(format, at(from, to, t)); },
        [this, format, to] { text = Format(format, to); });
}

void TextWithCountUp::CountUpAnimation(const std::string& format, int32_t oldCount, int32_t count,
                                       float duration) {
    Count(format, oldCount, count, duration, &CountUp::IntAt);
}

void TextWithCountUp::CountUpAnimation(const std::string& format, float oldCount, float count,
                                       float duration) {
    Count(format, oldCount, count, duration, &CountUp::FloatAt);
}

RADISH_COMPONENT(TextWithCountUp, engine::Text) {}
