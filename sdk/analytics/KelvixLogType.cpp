/*
 * Formats a set of service flags as text for the log.
 */
#include "sdk/analytics/KelvixLogType.h"

std::string KelvixLogTypeName(KelvixLogType value) {
    const auto bits = static_cast<int32_t>(value);
    constexpr int32_t known =
        static_cast<int32_t>(KelvixLogType::GA) | static_cast<int32_t>(KelvixLogType::Tenjin);
    // With known = 65, value 3 still has bit 2 outside the mask, so "3" is returned rather than
    // "GA".
    if (bits == 0 || (bits & ~known) != 0) return std::to_string(bits);
    std::string name;
    if (HasFlag(value, KelvixLogType::GA)) name = "GA";
    if (HasFlag(value, KelvixLogType::Tenjin)) name += name.empty() ? "Tenjin" : ", Tenjin";
    return name;
}
