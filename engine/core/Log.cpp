/*
 * Filters log lines by a process-wide level and passes the rest to the installed sink, or to
 * stderr when there is none. Level and sink are file-wide state, so a change affects every later
 * line from the whole program. ParseLevel turns text into a level that a caller can hand to
 * SetLevel.
 */
#include "engine/core/Log.h"

#include <cstdio>

namespace engine {
namespace {
LogLevel g_level = LogLevel::Info;
Log::Sink g_sink;

const char* LevelTag(LogLevel level) {
    switch (level) {
        case LogLevel::Debug:
            return "debug";
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
        default:
            return "";
    }
}
}  // namespace

void Log::Write(LogLevel level, std::string_view line) {
    // None is the highest value, so a line written with it would pass the first test at any level;
    // the second test drops it.
    if (level < g_level || level == LogLevel::None) return;
    if (g_sink) {
        g_sink(level, line);
        return;
    }
    // A string_view need not end in a zero byte, so its length is passed as the precision, which
    // printf requires to be an int.
    std::fprintf(stderr, "[%s] %.*s\n", LevelTag(level), static_cast<int>(line.size()), line.data());
}

void Log::SetLevel(LogLevel level) { g_level = level; }
LogLevel Log::Level() { return g_level; }

bool Log::ParseLevel(std::string_view text, LogLevel& out) {
    static constexpr std::pair<std::string_view, LogLevel> kNames[] = {{"debug", LogLevel::Debug},
                                                                       {"info", LogLevel::Info},
                                                                       {"warning", LogLevel::Warning},
                                                                       {"error", LogLevel::Error},
                                                                       {"none", LogLevel::None}};
    for (auto& [name, level] : kNames) {
        // The match is exact, capitals included, and out keeps its old value when nothing matches.
        if (text == name) {
            out = level;
            return true;
        }
    }
    return false;
}

Log::Sink Log::SetSink(Sink sink) {
    // The old sink is moved out before it is overwritten, so a caller can install it again later.
    Sink previous = std::move(g_sink);
    g_sink = std::move(sink);
    return previous;
}

}  // namespace engine
