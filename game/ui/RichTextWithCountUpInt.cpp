#include "game/ui/RichTextWithCountUpInt.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "game/ui/CountUp.h"
#include "util/Format.h"
#include "util/TimedCalls.h"

void RichTextWithCountUpInt::ChangeValue(const std::string& format, int32_t newValue) {
    TimedCalls::SafeStopRoutine(routine);
    value = newValue;
    text = Format(format, value);
}

void RichTextWithCountUpInt::CountUpAnimation(const std::string& format, int32_t toValue, float duration,
                                              Action callback) {
    TimedCalls::SafeStopRoutine(routine);
    callback = ActionExtensions::OrEmpty(std::move(callback));
    if (!gameObject()->activeInHierarchy()) {
        text = Format(format, toValue);
        callback();
        return;
    }
    int32_t from = value;
    routine = TimedCalls::CallLerpSmooth(
        this, duration,
        [this, format, from, toValue](float t) {
            value = CountUp::IntAt(from, toValue, t);
            text = Format(format, value);
        },
        std::move(callback));
}

RADISH_COMPONENT(RichTextWithCountUpInt, engine::Text) { t.Field("value", &RichTextWithCountUpInt::value); }
