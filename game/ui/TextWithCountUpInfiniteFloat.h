#pragma once
// A label that shows a big number (InfiniteFloat) and counts it up to a new one. Its settings
// choose the text form: decimals with letter units (isFloat), Chinese-character units
// (isChineseNumerals), both, or whole letter units with decimalCount and minUnitIndex.
#include <cstdint>
#include <string>

#include "engine/ui/Text.h"
#include "game/lang/InfiniteFloat.h"
#include "util/RoutineHandle.h"

class TextWithCountUpInfiniteFloat : public engine::Text {
public:
    bool isFloat = true;
    bool isChineseNumerals = false;
    uint32_t decimalCount = 1;
    int32_t minUnitIndex = 3;
    InfiniteFloat value;  // the number last stored by ChangeValue or a count
    RoutineHandle routine;

    // Stops a running count and shows `newValue` through `format` ("{0}" is the number's text).
    void ChangeValue(const std::string& format, const InfiniteFloat& newValue);
    // Counts from the stored number to `toValue` over `duration` seconds on the smooth curve; a
    // hidden label shows `toValue` at once, keeping its stored number.
    void CountUpAnimation(const std::string& format, const InfiniteFloat& toValue, float duration);

    // The number's text in the label's form.
    std::string NumberText(const InfiniteFloat& number) const;
};
