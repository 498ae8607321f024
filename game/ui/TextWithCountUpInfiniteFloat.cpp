/*
 * Shows an InfiniteFloat directly or counts it to a new value, with NumberText choosing the
 * written form for both. The caller's format is applied to that finished text, not to the number
 * itself.
 */
#include "game/ui/TextWithCountUpInfiniteFloat.h"

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "util/Format.h"
#include "util/TimedCalls.h"

// The two flags pick one of four forms; decimalCount and minUnitIndex matter only when both are
// off.
std::string TextWithCountUpInfiniteFloat::NumberText(const InfiniteFloat& number) const {
    if (isFloat) return isChineseNumerals ? number.ToChineseNumerals() : number.ToString();
    if (isChineseNumerals) return number.ToChineseNumeralsInt();
    return number.ToStringInt(decimalCount, minUnitIndex);
}

void TextWithCountUpInfiniteFloat::ChangeValue(const std::string& format, const InfiniteFloat& newValue) {
    TimedCalls::SafeStopRoutine(routine);
    value = newValue;
    text = Format(format, NumberText(value));
}

void TextWithCountUpInfiniteFloat::CountUpAnimation(const std::string& format, const InfiniteFloat& toValue,
                                                    float duration) {
    // Stopped before value is read or replaced, so an older count cannot overwrite the new number.
    TimedCalls::SafeStopRoutine(routine);
    if (!gameObject()->activeInHierarchy()) {
        text = Format(format, NumberText(toValue));
        return;
    }
    // A fixed start for the interpolation, since each step stores its result in value; an
    // interrupted count therefore continues from the number it reached.
    InfiniteFloat from = value;
    routine = TimedCalls::CallLerpSmooth(this, duration, [this, format, from, toValue](float t) {
        value = InfiniteFloat::Lerp(from, toValue, t);
        text = Format(format, NumberText(value));
    });
}

RADISH_COMPONENT(TextWithCountUpInfiniteFloat, engine::Text) {
    t.Field("isFloat", &TextWithCountUpInfiniteFloat::isFloat)
        .Field("isChineseNumerals", &TextWithCountUpInfiniteFloat::isChineseNumerals)
        .Field("decimalCount", &TextWithCountUpInfiniteFloat::decimalCount)
        .Field("minUnitIndex", &TextWithCountUpInfiniteFloat::minUnitIndex);
}
