#pragma once
// A label that counts a whole number up or down to a new value instead of jumping to it (the
// wallet). The number is shown through a composite format, argument 0 being the number
// ("{0}", "{0:N0}", "+{0}"). The count runs on the smoothed scaled frame time, so it stands
// still while the time scale is 0.
//
//   coins->ChangeValue("{0:N0}", 1200);
//   coins->CountUpAnimation("{0:N0}", 1500, 0.5f, [] { PlayChime(); });
#include <cstdint>
#include <string>

#include "engine/ui/Text.h"
#include "util/ActionExtensions.h"
#include "util/RoutineHandle.h"

class TextWithCountUpInt : public engine::Text {
public:
    int32_t value = 0;  // the number last shown by ChangeValue or a count
    RoutineHandle routine;

    // Stops a running count and shows `value` at once.
    void ChangeValue(const std::string& format, int32_t value);
    // Stops a running count and counts from the number shown now to `toValue`, ending on it
    // exactly, then runs `callback`. A hidden label shows `toValue` and runs `callback` at once,
    // keeping its stored value.
    void CountUpAnimation(const std::string& format, int32_t toValue, float duration, Action callback = {});
};
