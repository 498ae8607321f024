/*
 * Registers the names of the scene enums and turns a scene into its name.
 */
#include "game/flow/GameScenes.h"

#include "engine/core/Registry.h"

// The order must match the enum's values, because SceneName uses them as indexes: Gacha is 3 and
// reads names[3].
RADISH_ENUM(GameScenes, "TransitionManager", "InitScene", "Main", "Gacha", "AvatarDialog", "GetAvatarDialog",
            "ContinueDialog", "UnableWatchVideoDialog", "SettingsDialog", "SaveFailedDialog",
            "ApplicationExitConfirmDialog", "DebugOption");
RADISH_ENUM(SceneType, "Default", "ManualUnloadOnly");

std::string SceneName(GameScenes scene) {
    int i = static_cast<int>(scene);
    const auto& names = engine::EnumNames<GameScenes>::names;
    // A value outside the list gives its number, so 12 becomes "12".
    return i >= 0 && i < static_cast<int>(std::size(names)) ? names[i] : std::to_string(i);
}
