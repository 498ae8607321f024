#pragma once
// A label that counts between two numbers it is given each time, keeping none of its own.
#include <cstdint>
#include <string>

#include "engine/ui/Text.h"
#include "util/RoutineHandle.h"

class TextWithCountUp : public engine::Text {
public:
    RoutineHandle routine;

    // Stops a running count and counts from `oldCount` to `count`; a hidden label shows
    // `count` at once.
    void CountUpAnimation(const std::string& format, int32_t oldCount, int32_t count, float duration);
    void CountUpAnimation(const std::string& format, float oldCount, float count, float duration);

private:
    template <class V>
    void Count(const std::string& format, V from, V to, float duration, V (*at)(V, V, float));
};
