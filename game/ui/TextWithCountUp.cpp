#include "game/ui/TextWithCountUp.h"

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "game/ui/CountUp.h"
#include "util/Format.h"
#include "util/TimedCalls.h"

void TextWithCountUp::CountUpAnimation(const std::string& format, int32_t oldCount, int32_t count,
                                       float duration) {
    TimedCalls::SafeStopRoutine(routine);
    if (!gameObject()->activeInHierarchy()) {
        text = Format(format, count);
        return;
    }
    routine = TimedCalls::CallLerpSmooth(
        this, duration,
        [this, format, oldCount, count](float t) {
            text = Format(format, CountUp::IntAt(oldCount, count, t));
        },
        [this, format, count] { text = Format(format, count); });
}

void TextWithCountUp::CountUpAnimation(const std::string& format, float oldCount, float count,
                                       float duration) {
    TimedCalls::SafeStopRoutine(routine);
    if (!gameObject()->activeInHierarchy()) {
        text = Format(format, count);
        return;
    }
    routine = TimedCalls::CallLerpSmooth(
        this, duration,
        [this, format, oldCount, count](float t) {
            text = Format(format, CountUp::FloatAt(oldCount, count, t));
        },
        [this, format, count] { text = Format(format, count); });
}

RADISH_COMPONENT(TextWithCountUp, engine::Text) {}
