#pragma once
// Facts about the machine the game runs on and the few services every layer needs:
// the data directory, the device language, the application version, the wall clock, quit.
#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace engine {

class Host {
public:
    // $XDG_DATA_HOME/radish-ascent, else ~/.local/share/radish-ascent, unless set (--data-dir).
    static const std::filesystem::path& DataDirectory();
    static void SetDataDirectory(std::filesystem::path dir);
    static std::filesystem::path DefaultDataDirectory();

    // The device language as a tag like "ja", "en", "zh-CN", "zh-TW" or "zh", from LANGUAGE,
    // LC_ALL, LC_MESSAGES or LANG ("zh_TW.UTF-8" gives "zh-TW"); --lang overrides.
    static std::string DeviceLanguage();
    static void SetDeviceLanguageOverride(std::string tag);
    // Maps a locale text such as "zh_HK.UTF-8" to a tag; "" stays "".
    static std::string LanguageTagFromLocale(const std::string& locale);

    static std::string AppVersion();

    // Whether the device can reach the network. The desktop cannot tell cheaply, so it answers
    // true unless RADISH_TEST_NETWORK=none is set or an override is installed (tests, testers).
    static bool NetworkReachable();
    static void SetNetworkReachableOverride(std::optional<bool> reachable);  // nullopt: back to the default

    // The wall clock for dates (UTC); tests install their own.
    using Clock = std::function<std::chrono::system_clock::time_point()>;
    static std::chrono::system_clock::time_point NowUtc();
    static void SetClock(Clock clock);  // empty restores the system clock
    // Seconds east of UTC of the local time zone at `when`.
    static long LocalUtcOffsetSeconds(std::chrono::system_clock::time_point when);
};

}  // namespace engine
