/*
 * Answers questions about the machine from file-wide overrides where one is set, and otherwise
 * from environment variables, the system clock or a build constant. The setters replace those
 * overrides for the whole process, so a test that sets one has to put it back.
 */
#include "engine/host/Host.h"

#include <cstdlib>
#include <ctime>
#include <string_view>

namespace engine {
namespace {
// Empty means not chosen yet; the first DataDirectory call then fills it, and later changes to the
// environment have no effect.
std::filesystem::path g_dataDir;
std::string g_languageOverride;
Host::Clock g_clock;
std::optional<bool> g_reachable;
}  // namespace

std::filesystem::path Host::DefaultDataDirectory() {
    // A variable that is set but empty counts as unset.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        return std::filesystem::path(xdg) / "radish-ascent";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local" / "share" / "radish-ascent";
    return std::filesystem::current_path() / "radish-ascent-data";
}

const std::filesystem::path& Host::DataDirectory() {
    if (g_dataDir.empty()) g_dataDir = DefaultDataDirectory();
    // With an error code a failed creation does not throw, and the path is returned all the same.
    std::error_code ec;
    std::filesystem::create_directories(g_dataDir, ec);
    return g_dataDir;
}

void Host::SetDataDirectory(std::filesystem::path dir) { g_dataDir = std::move(dir); }

std::string Host::LanguageTagFromLocale(const std::string& locale) {
    // Cuts the encoding, the modifier and the rest of a LANGUAGE list: "sr_RS@latin" gives
    // "sr-RS", "ja:en" gives "ja".
    std::string base = locale.substr(0, locale.find_first_of(".@:"));
    if (base.empty() || base == "C" || base == "POSIX") return "";
    for (char& c : base)
        if (c == '_') c = '-';
    return base;
}

std::string Host::DeviceLanguage() {
    if (!g_languageOverride.empty()) return g_languageOverride;
    for (const char* var : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* v = std::getenv(var);
        if (!v || !*v) continue;
        std::string tag = LanguageTagFromLocale(v);
        // "C" and "POSIX" give an empty tag, so the search moves on to the next variable.
        if (!tag.empty()) return tag;
    }
    return "en";
}

void Host::SetDeviceLanguageOverride(std::string tag) { g_languageOverride = std::move(tag); }

std::string Host::AppVersion() { return RADISH_APP_VERSION; }

bool Host::NetworkReachable() {
    if (g_reachable) return *g_reachable;
    const char* v = std::getenv("RADISH_TEST_NETWORK");
    return !(v && std::string_view(v) == "none");
}

void Host::SetNetworkReachableOverride(std::optional<bool> reachable) { g_reachable = reachable; }

std::chrono::system_clock::time_point Host::NowUtc() {
    return g_clock ? g_clock() : std::chrono::system_clock::now();
}

void Host::SetClock(Clock clock) { g_clock = std::move(clock); }

// The offset is the one in force at that moment, so a zone with summer time can give 3600 in
// January and 7200 in July.
long Host::LocalUtcOffsetSeconds(std::chrono::system_clock::time_point when) {
    std::time_t t = std::chrono::system_clock::to_time_t(when);
    std::tm local{};
    localtime_r(&t, &local);
    return local.tm_gmtoff;
}

}  // namespace engine
