#pragma once
// What became of a rewarded video, as its caller hears it.
#include <cstdint>

enum class KelvixVideoStatus : int32_t {
    SUCCESS = 0,  // closed, reward earned
    FAIL = 1,     // not shown, or failed while playing
    CANCEL = 2,   // closed, reward not earned
    SHOW = 3,     // started playing
    CLOSE = 4,    // closed
};

const char* ToString(KelvixVideoStatus status);
