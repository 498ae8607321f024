#pragma once
// One scheduled effect of a PlaySE component: after `delay` seconds it plays once, or, when
// `time` is above 0, every `interval` seconds until `time` seconds have passed (the first
// repeat one interval after the delay). All times are scaled game seconds.
#include <cstdint>
#include <string>

struct SEInfo {
    float delay = 0;
    float time = 0;        // 0 or less: play once
    float interval = 0;    // must be above 0 when time is
    std::string filename;  // under "Sounds/SE/"
    int32_t maxCount = 0;  // copies of the clip sounding at once; 0: no limit

    float Delay() const { return delay; }
    float Time() const { return time; }
    float Interval() const { return interval; }
    int32_t MaxCount() const { return maxCount; }
    std::string Filename() const { return "Sounds/SE/" + filename; }
};
