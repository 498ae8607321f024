#pragma once
// The files the desktop analytics clients write: "analytics/<service>.jsonl" in the data
// directory, one JSON object per line, each line on disk before the call returns:
//   {"time":"2024-05-01T09:30:00.250Z","service":"umeng","call":"event","event":"stage_start",
//    "parameters":{"stage_level":"3"}}
// "time" is the host's wall clock (UTC). Calls that are not events have no "event" field;
// "parameters" keeps the order the caller gave. Callers never pass credentials here.
#include <filesystem>
#include <string>

#include "sdk/analytics/AnalyticsClients.h"

class AnalyticsLines {
public:
    static std::filesystem::path FileOf(const std::string& service);

    // Appends one line. A file that cannot be written is reported once per path in the log
    // (the game goes on: analytics never fails a caller).
    static void Append(const std::string& service, const std::string& call, const std::string* event,
                       const UmengParams& parameters);
};
