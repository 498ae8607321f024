#pragma once
// A label that counts a number with decimals to a new value ("{0:F1}"), as TextWithCountUpInt
// does without truncation and without a callback.
#include <string>

#include "engine/ui/Text.h"
#include "util/RoutineHandle.h"

class TextWithCountUpFloat : public engine::Text {
public:
    float value = 0;  // the number last shown by ChangeValue or a count
    RoutineHandle routine;

    void ChangeValue(const std::string& format, float value);
    // A hidden label shows `toValue` at once, keeping its stored value.
    void CountUpAnimation(const std::string& format, float toValue, float duration);
};
