#pragma once
// Float helpers: duration texts, easing curves on [0, 1], rounding down to decimals.
// (The holder keeps the name the game has always called it by.)
#include <string>

class FloatExtentions {
public:
    // The float just above 2^-23.
    static constexpr float Epsilon = 1.1920930376e-07f;

    // Texts of a duration of f seconds, split into days, hours, minutes, seconds and
    // milliseconds after rounding to the millisecond.
    // "mm'ss\"fff", with "hh:" in front when the hours are not 0: 65.3 -> "01'05\"300".
    static std::string ToTimeString(float f);
    // "ss", with "mm:" in front when minutes or hours are not 0, and "hh:" when hours are not 0.
    static std::string ToTimerString(float f);
    // With unit words: each unit left empty folds its amount into the next smaller one.
    // isFull writes every unit below the first one written, as two digits.
    static std::string ToTimeString(float f, const std::string& secondsStr, const std::string& minutesStr,
                                    const std::string& hoursStr, const std::string& daysStr, bool isFull);
    // A countdown: unless isFull, only the first unit, one more than its amount ("3日" for 2 days
    // and 5 hours); the seconds written are always one more.
    static std::string ToTimerString(float f, const std::string& secondsStr, const std::string& minutesStr,
                                     const std::string& hoursStr, const std::string& daysStr, bool isFull);
    static std::string ToTimeStringJ(float f, bool isFull);
    static std::string ToTimerStringJ(float f);

    static float EaseInQuadratic(float p);
    static float EaseOutQuadratic(float p);
    static float EaseInOutQuadratic(float p);
    static float EaseInCubic(float p);
    static float EaseOutCubic(float p);
    static float EaseInOutCubic(float p);
    static float EaseInQuartic(float p);
    static float EaseOutQuartic(float p);
    static float EaseInOutQuartic(float p);
    static float EaseInQuintic(float p);
    static float EaseOutQuintic(float p);
    static float EaseInOutQuintic(float p);
    static float EaseInSinusoidal(float p);
    static float EaseOutSinusoidal(float p);
    static float EaseInOutSinusoidal(float p);
    static float EaseInCircular(float p);
    static float EaseOutCircular(float p);
    static float EaseInOutCircular(float p);

    // f rounded down to i decimal places.
    static float Floor(float f, int i);
};
