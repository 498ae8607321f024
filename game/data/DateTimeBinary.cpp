/*
 * Converts between time points and a 64-bit value that packs a tick count with a kind in the top
 * two bits. Writing moves the epoch from 1970 to year 1 and marks the value UTC; reading masks the
 * kind off and moves back.
 */
#include "game/data/DateTimeBinary.h"

#include <cstdio>

#include "engine/host/Host.h"

int64_t DateTimeBinary::ToBinary(TimePoint utc) {
    int64_t ticks = utc.time_since_epoch().count() + TicksAtUnixEpoch;
    // The limits keep the count out of the kind bits; a negative one would set bit 63.
    if (ticks < 0) ticks = 0;
    if (ticks > TicksMask) ticks = TicksMask;
    return ticks | (int64_t{KindUtc} << 62);
}

int64_t DateTimeBinary::ToBinary(std::chrono::system_clock::time_point utc) {
    // Floor, so that a time before the epoch does not round up to a later tick.
    return ToBinary(std::chrono::floor<Ticks>(utc));
}

int64_t DateTimeBinary::NowUtc() { return ToBinary(engine::Host::NowUtc()); }

DateTimeBinary::TimePoint DateTimeBinary::FromBinary(int64_t binary) {
    return TimePoint(Ticks((binary & TicksMask) - TicksAtUnixEpoch));
}

std::string DateTimeBinary::Format(int64_t binary) {
    using namespace std::chrono;
    TimePoint t = FromBinary(binary);
    // floor keeps inDay from going negative for instants before 1970.
    auto day = floor<days>(t);
    year_month_day ymd(day);
    int64_t inDay = (t - day).count();
    // 12:30:00 is 45000 seconds: 45000 / 3600 = 12, 45000 / 60 % 60 = 30, 45000 % 60 = 0.
    int64_t seconds = inDay / 10'000'000, fraction = inDay % 10'000'000;
    char text[64];
    std::snprintf(text, sizeof text, "%04d-%02u-%02u %02lld:%02lld:%02lld.%07lld%s",
                  static_cast<int>(ymd.year()), static_cast<unsigned>(ymd.month()),
                  static_cast<unsigned>(ymd.day()), static_cast<long long>(seconds / 3600),
                  static_cast<long long>(seconds / 60 % 60), static_cast<long long>(seconds % 60),
                  static_cast<long long>(fraction),
                  Kind(binary) == KindUtc     ? "Z"
                  : Kind(binary) == KindLocal ? " (local)"
                                              : "");
    return text;
}
