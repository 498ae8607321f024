#pragma once
// The 64-bit stored form of a date-time: bits 0 to 61 count 100-nanosecond ticks since
// 0001-01-01 00:00:00, bits 62 and 63 give the kind (0 unspecified, 1 UTC, 2 local). The stored
// ticks of a local value are already UTC, so every kind reads as a UTC instant; the value 0 is
// 0001-01-01. The game only writes UTC values.
#include <chrono>
#include <cstdint>
#include <string>

class DateTimeBinary {
public:
    // 100 ns ticks; a time point in these reaches year 1 (nanoseconds reach only 1677).
    using Ticks = std::chrono::duration<int64_t, std::ratio<1, 10'000'000>>;
    using TimePoint = std::chrono::time_point<std::chrono::system_clock, Ticks>;

    static constexpr int64_t TicksAtUnixEpoch = 621'355'968'000'000'000;  // 1970-01-01 in ticks
    static constexpr int64_t TicksMask = (int64_t{1} << 62) - 1;
    static constexpr int KindUnspecified = 0, KindUtc = 1, KindLocal = 2;

    // A UTC value, truncated to whole ticks (earlier than year 1 reads as year 1).
    static int64_t ToBinary(TimePoint utc);
    static int64_t ToBinary(std::chrono::system_clock::time_point utc);
    // Now on the host's wall clock (engine::Host::NowUtc), as a UTC value.
    static int64_t NowUtc();

    static TimePoint FromBinary(int64_t binary);
    static int Kind(int64_t binary) { return static_cast<int>(static_cast<uint64_t>(binary) >> 62); }
    // "2024-05-01 12:30:00.0000000Z" style text of the instant, for people reading a record.
    static std::string Format(int64_t binary);
};
