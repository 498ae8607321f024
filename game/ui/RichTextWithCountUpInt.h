#pragma once
// The rich-text twin of TextWithCountUpInt (the result screen's "+{0}" with colour tags in
// its format): the same counting, on a label that reads its tags.
#include <cstdint>
#include <string>

#include "engine/ui/Text.h"
#include "util/ActionExtensions.h"
#include "util/RoutineHandle.h"

class RichTextWithCountUpInt : public engine::Text {
public:
    RichTextWithCountUpInt() { supportRichText = true; }

    int32_t value = 0;  // the number last shown by ChangeValue or a count
    RoutineHandle routine;

    // Stops a running count and shows `value` at once.
    void ChangeValue(const std::string& format, int32_t value);
    // Stops a running count and counts from the number shown now to `toValue`, ending on it
    // exactly, then runs `callback`. A hidden label shows `toValue` and runs `callback` at once,
    // keeping its stored value.
    void CountUpAnimation(const std::string& format, int32_t toValue, float duration, Action callback = {});
};
