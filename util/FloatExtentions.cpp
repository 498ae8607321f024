/*
 * Formats durations given in seconds, evaluates easing curves and rounds floats down. The duration
 * texts all start from SplitSeconds, so they agree on rounding; the versions with unit words then
 * go through UnitText, which folds units without a word downwards and treats countdowns specially.
 * The easing functions are stateless and map 0 to 0 and 1 to 1, up to float rounding.
 */
#include "util/FloatExtentions.h"

#include <cmath>

#include "engine/core/Math.h"
#include "util/Format.h"

namespace {

struct Span {
    long long days, hours, minutes, seconds, milliseconds;
};

// Rounded to the millisecond, halves away from zero; parts carry the sign of the duration.
Span SplitSeconds(float f) {
    // Widening first keeps the product exact. The cast truncates, so the added half does the
    // rounding: -1.5 becomes -1500.5, then -1500, giving -1 second and -500 milliseconds.
    double ms = static_cast<double>(f) * 1000.0;
    long long total = static_cast<long long>(ms + (ms >= 0 ? 0.5 : -0.5));
    return {total / 86400000, total / 3600000 % 24, total / 60000 % 60, total / 1000 % 60, total % 1000};
}

std::string D2(long long v) { return Format("{0:D2}", v); }

// The walk of the unit texts; a countdown writes only the first unit, one more, unless isFull.
std::string UnitText(float f, const std::string& sec, const std::string& min, const std::string& hour,
                     const std::string& day, bool isFull, bool countdown) {
    Span p = SplitSeconds(f);
    long long d = p.days, h = p.hours, m = p.minutes, s = p.seconds;
    std::string t;
    if (day.empty()) {
        h += 24 * d;
    } else if (d > 0) {
        if (countdown && !isFull) return std::to_string(d + 1) + day;
        t = std::to_string(d) + day;
    }
    // Must run from hours to minutes, since a folded amount changes the next unit. With no day or
    // hour word, 1 day 2 h 3 min becomes 26 h, then 1563 min. The first unit written is unpadded,
    // later ones get two digits.
    auto unit = [&](long long& amount, long long& smaller, long long scale, const std::string& word) {
        if (word.empty()) {
            smaller += scale * amount;
        } else if (amount > 0 || (isFull && !t.empty())) {
            t = t.empty() ? std::to_string(amount) + word : t + D2(amount) + word;
            return true;
        }
        return false;
    };
    // A true result here means hours are the first unit, because a countdown that had days has
    // already returned.
    if (unit(h, m, 60, hour) && countdown && !isFull) return std::to_string(h + 1) + hour;
    if (unit(m, s, 60, min) && countdown && !isFull) return std::to_string(m + 1) + min;
    if (countdown) ++s;
    if (sec.empty()) return t;
    if (isFull && !t.empty()) return t + D2(s) + sec;
    // Zero seconds are dropped after a larger unit, so 120 s reads "2分" without isFull, but a zero
    // duration still reads "0秒".
    if (s == 0 && !t.empty()) return t;
    if (t.empty()) return std::to_string(s) + sec;
    return t + D2(s) + sec;
}

}  // namespace

std::string FloatExtentions::ToTimeString(float f) {
    Span p = SplitSeconds(f);
    std::string text = Format("{0:D2}'{1:D2}\"{2:D3}", p.minutes, p.seconds, p.milliseconds);
    return p.hours > 0 ? D2(p.hours) + ":" + text : text;
}

std::string FloatExtentions::ToTimerString(float f) {
    Span p = SplitSeconds(f);
    std::string text = D2(p.seconds);
    // The hours test keeps the minutes in place at a full hour: 3600 s gives "01:00:00", not
    // "01:00".
    if (p.minutes != 0 || p.hours != 0) text = D2(p.minutes) + ":" + text;
    if (p.hours != 0) text = D2(p.hours) + ":" + text;
    return text;
}

std::string FloatExtentions::ToTimeString(float f, const std::string& secondsStr,
                                          const std::string& minutesStr, const std::string& hoursStr,
                                          const std::string& daysStr, bool isFull) {
    return UnitText(f, secondsStr, minutesStr, hoursStr, daysStr, isFull, false);
}

std::string FloatExtentions::ToTimerString(float f, const std::string& secondsStr,
                                           const std::string& minutesStr, const std::string& hoursStr,
                                           const std::string& daysStr, bool isFull) {
    return UnitText(f, secondsStr, minutesStr, hoursStr, daysStr, isFull, true);
}

std::string FloatExtentions::ToTimeStringJ(float f, bool isFull) {
    return ToTimeString(f, "秒", "分", "時間", "日", isFull);
}

// The second is added before the split, so it carries into the larger units: 59 s gives "1分00秒".
std::string FloatExtentions::ToTimerStringJ(float f) { return ToTimeStringJ(f + 1, true); }

float FloatExtentions::EaseInQuadratic(float p) { return p * p; }
float FloatExtentions::EaseOutQuadratic(float p) { return -p * (p - 2); }
float FloatExtentions::EaseInOutQuadratic(float p) {
    // The doubled argument runs each half over a full unit, and both branches meet at 0.5 when q
    // is 1. For p = 0.75, q is 1.5 and the result 0.875. The other in-out curves with a q work the
    // same way.
    float q = 2 * p;
    return q < 1 ? q * q / 2 : -((q - 1) * (q - 3) - 1) / 2;
}
float FloatExtentions::EaseInCubic(float p) { return p * p * p; }
float FloatExtentions::EaseOutCubic(float p) { return std::pow(p - 1, 3.0f) + 1; }
float FloatExtentions::EaseInOutCubic(float p) {
    float q = 2 * p;
    return q < 1 ? q * q * q / 2 : (std::pow(q - 2, 3.0f) + 2) / 2;
}
float FloatExtentions::EaseInQuartic(float p) { return std::pow(p, 4.0f); }
float FloatExtentions::EaseOutQuartic(float p) { return -(std::pow(p - 1, 4.0f) - 1); }
float FloatExtentions::EaseInOutQuartic(float p) {
    float q = 2 * p;
    return q < 1 ? std::pow(q, 4.0f) / 2 : -(std::pow(q - 2, 4.0f) - 2) / 2;
}
float FloatExtentions::EaseInQuintic(float p) { return std::pow(p, 5.0f); }
float FloatExtentions::EaseOutQuintic(float p) { return std::pow(p - 1, 5.0f) + 1; }
float FloatExtentions::EaseInOutQuintic(float p) {
    float q = 2 * p;
    return q < 1 ? std::pow(q, 5.0f) / 2 : (std::pow(q - 2, 5.0f) + 2) / 2;
}
float FloatExtentions::EaseInSinusoidal(float p) { return 1 - std::cos(p * engine::kPi / 2); }
float FloatExtentions::EaseOutSinusoidal(float p) { return std::sin(p * engine::kPi / 2); }
float FloatExtentions::EaseInOutSinusoidal(float p) { return -(std::cos(p * engine::kPi) - 1) / 2; }
// p above 1 makes the root's argument negative and the result NaN.
float FloatExtentions::EaseInCircular(float p) { return -(std::sqrt(1 - p * p) - 1); }
float FloatExtentions::EaseOutCircular(float p) { return std::sqrt(1 - (p - 1) * (p - 1)); }
float FloatExtentions::EaseInOutCircular(float p) {
    float q = 2 * p;
    return q < 1 ? -(std::sqrt(1 - q * q) - 1) / 2 : (std::sqrt(1 - (q - 2) * (q - 2)) + 1) / 2;
}

float FloatExtentions::Floor(float f, int i) {
    if (i == 0) return std::floor(f);
    float scale = std::pow(10.0f, static_cast<float>(i));
    // Rounds towards negative infinity, not zero: -1.25 with i = 1 becomes -12.5, -13, then -1.3.
    return std::floor(f * scale) / scale;
}
