/*
 * Writes each desktop analytics call as one JSON object on its own line of the service's file.
 * Append stamps the line with the host's time, makes the directory, appends and closes. A failed
 * write ends in a log warning and the caller goes on.
 */
#include "sdk/analytics/AnalyticsLines.h"

#include <chrono>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/host/Host.h"
#include "util/Format.h"

namespace {

std::string IsoTime(std::chrono::system_clock::time_point when) {
    using namespace std::chrono;
    // Rounding down, not towards zero, keeps the time of day non-negative even before 1970.
    const auto ms = floor<milliseconds>(when.time_since_epoch()).count();
    const auto days = floor<std::chrono::days>(sys_time<milliseconds>(milliseconds(ms)));
    const year_month_day date{days};
    // Milliseconds since midnight: 09:30:00.250 gives 34200250, from which the divisions below
    // take 9, 30, 0 and 250.
    const auto inDay = ms - duration_cast<milliseconds>(days.time_since_epoch()).count();
    return Format("{0:D4}-{1:D2}-{2:D2}T{3:D2}:{4:D2}:{5:D2}.{6:D3}Z", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()), inDay / 3600000,
                  inDay / 60000 % 60, inDay / 1000 % 60, inDay % 1000);
}

}  // namespace

std::filesystem::path AnalyticsLines::FileOf(const std::string& service) {
    return engine::Host::DataDirectory() / "analytics" / (service + ".jsonl");
}

void AnalyticsLines::Append(const std::string& service, const std::string& call, const std::string* event,
                            const UmengParams& parameters) {
    nlohmann::ordered_json line;
    line["time"] = IsoTime(engine::Host::NowUtc());
    line["service"] = service;
    line["call"] = call;
    if (event) line["event"] = *event;
    // Set even without parameters, so the line then holds {} instead of lacking the field.
    line["parameters"] = nlohmann::ordered_json::object();
    for (const auto& [key, value] : parameters) line["parameters"][key] = value;

    const auto file = FileOf(service);
    std::error_code ec;
    // With an error code this does not throw; the code only adds detail to the warning below.
    std::filesystem::create_directories(file.parent_path(), ec);
    // Opened for each line: the data directory may change between runs of a process (tests),
    // and closing puts the line on disk.
    std::ofstream out(file, std::ios::binary | std::ios::app);
    // Invalid UTF-8 is replaced instead of throwing, and line breaks inside texts are escaped, so
    // a record stays on one line.
    if (out) out << line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
    // Closed before the test below, so an error that shows only when the buffer is flushed is
    // noticed too.
    out.close();
    if (!out) {
        static std::set<std::filesystem::path> reported;
        if (reported.insert(file).second)
            engine::Log::Warning("Analytics: cannot write " + file.string() +
                                 (ec ? " (" + ec.message() + ")" : ""));
    }
}
