#pragma once
// The 32 named layers. The project's names come from content/ProjectSettings.json.
#include <string>
#include <string_view>

#include "engine/core/Registry.h"

namespace engine {

class Layers {
public:
    static constexpr int kCount = 32;
    static int NameToLayer(std::string_view name);  // -1 when unknown
    static std::string LayerToName(int layer);      // "" when unnamed
    // A mask with the bits of the named layers set (unknown names add nothing).
    static int GetMask(std::initializer_list<std::string_view> names);
    // {"layers": {"8": "Gimmicks", ...}} on top of the built-in names.
    static void Configure(const Json& settings);
    // Configure from the content's "ProjectSettings", as the game starts; nothing when it has none.
    static void ConfigureFromProjectSettings();
    static void ResetToDefaults();
};

}  // namespace engine
