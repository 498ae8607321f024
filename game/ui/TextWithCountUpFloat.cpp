/*
 * Shows a decimal number and counts it to a new one, storing each intermediate value so that the
 * next count can start there.
 */
#include "game/ui/TextWithCountUpFloat.h"

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "game/ui/CountUp.h"
#include "util/Format.h"
#include "util/TimedCalls.h"

void TextWithCountUpFloat::ChangeValue(const std::string& format, float newValue) {
    TimedCalls::SafeStopRoutine(routine);
    value = newValue;
    text = Format(format, value);
}

void TextWithCountUpFloat::CountUpAnimation(const std::string& format, float toValue, float duration) {
    TimedCalls::SafeStopRoutine(routine);
    if (!gameObject()->activeInHierarchy()) {
        text = Format(format, toValue);
        return;
    }
    // Copied because value changes at every step. A count from 0 to 10 stopped when value is 4 is
    // followed by one starting at 4.
    float from = value;
    routine = TimedCalls::CallLerpSmooth(this, duration, [this, format, from, toValue](float t) {
        value = CountUp::FloatAt(from, toValue, t);
        text = Format(format, value);
    });
}

RADISH_COMPONENT(TextWithCountUpFloat, engine::Text) { t.Field("value", &TextWithCountUpFloat::value); }
