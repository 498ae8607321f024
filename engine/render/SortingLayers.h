#pragma once
// Named sorting layers, drawn in list order: {"sortingLayers": ["Background", "Default", ...]}
// in content/ProjectSettings.json. "Default" always exists (appended when the list lacks it).
// Read from ProjectSettings on first use unless Configure was called.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Registry.h"

namespace engine {

class SortingLayers {
public:
    static void Configure(const Json& settings);
    // Back to the settings file (read again on next use).
    static void Reset();
    // Drawing rank of a layer name; an unknown name ranks as "Default".
    static int Rank(std::string_view name);
    static bool Exists(std::string_view name);
    static const std::vector<std::string>& Names();
};

}  // namespace engine
