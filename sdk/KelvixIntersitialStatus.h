#pragma once
// What became of an interstitial.
#include <cstdint>

enum class KelvixIntersitialStatus : int32_t { SHOW = 0, FAIL = 1, CLOSE = 2 };

const char* ToString(KelvixIntersitialStatus status);
