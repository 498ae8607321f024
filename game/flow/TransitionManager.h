#pragma once
// The scene switcher: full loads, additive loads it keeps a list of, and unloads one by one or
// all at once. Lives on the persistent service object.
#include <utility>
#include <vector>

#include "game/flow/GameScenes.h"
#include "util/ActionExtensions.h"
#include "util/SceneSingleton.h"

class TransitionManager : public SceneSingleton<TransitionManager> {
public:
    // Additive scenes loaded here and not yet unloaded, in order of load completion.
    std::vector<std::pair<SceneType, GameScenes>> loadedSceneList;

    void LoadScene(GameScenes scene);
    void LoadSceneAdditive(GameScenes scene, SceneType sceneType);
    void UnloadScene(GameScenes scene) { UnloadScene(scene, ActionExtensions::EmptyAction()); }
    void UnloadScene(GameScenes scene, Action callback);
    bool Exists(GameScenes scene) const;

    // The frame-driven sequences behind the calls above.
    engine::RoutineFn _LoadSceneAdditive(GameScenes scene, SceneType sceneType);
    engine::RoutineFn _UnloadScene(GameScenes scene, Action callback);
    // Unloads every additive scene of type Default, last loaded first; run it with StartRoutine.
    engine::RoutineFn _ResetScene();
};
