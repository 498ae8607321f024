#pragma once
// The game's scenes. A scene is loaded by the text of its member's name: the scene file is
// content/Scenes/<Name>.scene.json.
#include <string>

enum class GameScenes {
    TransitionManager = 0,
    InitScene = 1,
    Main = 2,
    Gacha = 3,
    AvatarDialog = 4,
    GetAvatarDialog = 5,
    ContinueDialog = 6,
    UnableWatchVideoDialog = 7,
    SettingsDialog = 8,
    SaveFailedDialog = 9,
    ApplicationExitConfirmDialog = 10,
    DebugOption = 11,
};

// How an additive scene may be removed: ManualUnloadOnly scenes survive the bulk reset.
enum class SceneType { Default = 0, ManualUnloadOnly = 1 };

std::string SceneName(GameScenes scene);
