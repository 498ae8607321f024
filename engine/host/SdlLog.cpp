/*
 * Hands SDL's log output to the game's log, translating priorities to levels one way for each
 * message and the other way once, when the route is installed.
 */
#include "engine/host/SdlLog.h"

#include <SDL.h>

#include <string>

#include "engine/core/Log.h"

namespace engine {
namespace {

LogLevel LevelOf(SDL_LogPriority priority) {
    switch (priority) {
        case SDL_LOG_PRIORITY_VERBOSE:
        case SDL_LOG_PRIORITY_DEBUG:
            return LogLevel::Debug;
        case SDL_LOG_PRIORITY_INFO:
            return LogLevel::Info;
        case SDL_LOG_PRIORITY_WARN:
            return LogLevel::Warning;
        // Critical messages land here too, so nothing unrecognised is logged below Error.
        default:
            return LogLevel::Error;
    }
}

SDL_LogPriority PriorityFor(LogLevel level) {
    switch (level) {
        case LogLevel::Debug:
            return SDL_LOG_PRIORITY_DEBUG;
        case LogLevel::Info:
            return SDL_LOG_PRIORITY_INFO;
        case LogLevel::Warning:
            return SDL_LOG_PRIORITY_WARN;
        default:
            return SDL_LOG_PRIORITY_ERROR;
    }
}

void Forward(void*, int, SDL_LogPriority priority, const char* message) {
    // A null message becomes empty text, as appending a null pointer to a string is undefined.
    Log::Write(LevelOf(priority), std::string("SDL: ") + (message ? message : ""));
}

}  // namespace

void SdlLog::RouteToGameLog() {
    SDL_LogSetOutputFunction(Forward, nullptr);
    // Read once: a later change of the game's level does not alter what SDL emits.
    SDL_LogSetAllPriority(PriorityFor(Log::Level()));
}

}  // namespace engine
