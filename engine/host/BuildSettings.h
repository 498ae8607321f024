#pragma once
// Values fixed when the game is configured (CMake cache variables), not written in code.
#include <string>

namespace engine {

class BuildSettings {
public:
    // The 16-character key of every encrypted sheet and save record (RADISH_CRYPTO_KEY).
    static const std::string& CryptoKey();
    // Whether the testers' entry points (the debug button, the debug panel's options) are in
    // this build (RADISH_DEBUG_ENTRY_POINTS: on in Debug builds, off in Release ones).
    static bool DebugEntryPoints();
};

}  // namespace engine
