#pragma once
// One logger for the whole program. Lines below the current level are dropped;
// tests install a capture sink to read what was logged.
#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { Debug = 0, Info = 1, Warning = 2, Error = 3, None = 4 };

class Log {
public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    static void Debug(std::string_view line) { Write(LogLevel::Debug, line); }
    static void Info(std::string_view line) { Write(LogLevel::Info, line); }
    static void Warning(std::string_view line) { Write(LogLevel::Warning, line); }
    static void Error(std::string_view line) { Write(LogLevel::Error, line); }
    static void Write(LogLevel level, std::string_view line);

    static void SetLevel(LogLevel level);
    static LogLevel Level();
    // Parses "debug", "info", "warning", "error" or "none"; false for anything else.
    static bool ParseLevel(std::string_view text, LogLevel& out);
    // Replaces the sink (stderr by default); an empty sink restores stderr. Returns the previous one.
    static Sink SetSink(Sink sink);
};

}  // namespace engine
