#pragma once
// Which outside services a LogEvent goes to: a set of flags, so one call may reach both.
#include <cstdint>
#include <string>

enum class KelvixLogType : int32_t {
    GA = 1,
    Tenjin = 64,
};

constexpr KelvixLogType operator|(KelvixLogType a, KelvixLogType b) {
    return static_cast<KelvixLogType>(static_cast<int32_t>(a) | static_cast<int32_t>(b));
}
constexpr bool HasFlag(KelvixLogType value, KelvixLogType flag) {
    return (static_cast<int32_t>(value) & static_cast<int32_t>(flag)) != 0;
}

// The name the log shows: "GA", "Tenjin", "GA, Tenjin" for both; a value with no flag or with
// an unknown bit as its decimal number.
std::string KelvixLogTypeName(KelvixLogType value);
