// SDL's messages reach the game's log at their level, filtered by the game's level.
#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/host/SdlLog.h"

namespace engine {
namespace {

TEST(SdlLog, MessagesArriveAtTheirLevelAndBelowTheLevelAreDropped) {
    std::vector<std::pair<LogLevel, std::string>> lines;
    // The sink writes into the local `lines`, so it has to be replaced before the test returns.
    auto previous =
        Log::SetSink([&](LogLevel l, std::string_view line) { lines.emplace_back(l, std::string(line)); });
    LogLevel previousLevel = Log::Level();
    SDL_LogOutputFunction sdlOutput = nullptr;
    void* sdlData = nullptr;
    // Routing redirects SDL's output for the whole process, so the function and its data are kept
    // to be put back.
    SDL_LogGetOutputFunction(&sdlOutput, &sdlData);
    Log::SetLevel(LogLevel::Warning);
    SdlLog::RouteToGameLog();

    // Info lies below the Warning level set above, so this line must be missing from the result.
    SDL_LogInfo(SDL_LOG_CATEGORY_VIDEO, "driver chatter");
    SDL_LogWarn(SDL_LOG_CATEGORY_INPUT, "mapping %d skipped", 3);
    SDL_LogError(SDL_LOG_CATEGORY_AUDIO, "no device");

    Log::SetSink(std::move(previous));
    Log::SetLevel(previousLevel);
    SDL_LogSetOutputFunction(sdlOutput, sdlData);
    SDL_LogResetPriorities();
    // The text arrives with its arguments filled in, %d as 3, and with "SDL: " in front.
    std::vector<std::pair<LogLevel, std::string>> expected{{LogLevel::Warning, "SDL: mapping 3 skipped"},
                                                           {LogLevel::Error, "SDL: no device"}};
    EXPECT_EQ(lines, expected);
}

}  // namespace
}  // namespace engine
