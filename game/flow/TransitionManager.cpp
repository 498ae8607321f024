/*
 * Starts scene loads and unloads through the engine's World and keeps loadedSceneList in step with
 * the additive ones. The additive calls return at once; their work runs in routines, closures that
 * hold their AsyncOperation from one step to the next and answer NextFrame until it is done. A
 * scene enters the list when its load has finished, so Exists is still false while it loads. It
 * leaves the list when its unload has finished, or, under _ResetScene, before that unload starts.
 */
#include "game/flow/TransitionManager.h"

#include <algorithm>
#include <memory>

#include "engine/core/Registry.h"
#include "engine/core/World.h"

using engine::RoutineWait;

// A full load unloads every additive scene, so none of them stays listed (a dialog that
// leaves for Main, such as the settings dialog after a language change, is gone with it).
void TransitionManager::LoadScene(GameScenes scene) {
    loadedSceneList.clear();
    engine::World::Current().LoadSceneAsync(SceneName(scene));
}

void TransitionManager::LoadSceneAdditive(GameScenes scene, SceneType sceneType) {
    StartRoutine(_LoadSceneAdditive(scene, sceneType));
}

engine::RoutineFn TransitionManager::_LoadSceneAdditive(GameScenes scene, SceneType sceneType) {
    std::shared_ptr<engine::AsyncOperation> op;
    // The lambda owns op and is mutable, so the first step starts the load and later steps find it
    // and only poll.
    return [this, op, scene, sceneType]() mutable {
        if (!op)
            op = engine::World::Current().LoadSceneAsync(SceneName(scene), engine::LoadSceneMode::Additive);
        if (!op->isDone()) return RoutineWait::NextFrame;
        loadedSceneList.emplace_back(sceneType, scene);
        return RoutineWait::Done;
    };
}

void TransitionManager::UnloadScene(GameScenes scene, Action callback) {
    StartRoutine(_UnloadScene(scene, ActionExtensions::OrEmpty(std::move(callback))));
}

engine::RoutineFn TransitionManager::_UnloadScene(GameScenes scene, Action callback) {
    std::shared_ptr<engine::AsyncOperation> op;
    return [this, op, scene, callback]() mutable {
        if (!op) op = engine::World::Current().UnloadSceneAsync(SceneName(scene));
        if (!op->isDone()) return RoutineWait::NextFrame;
        auto it = std::find_if(loadedSceneList.begin(), loadedSceneList.end(),
                               [scene](auto& entry) { return entry.second == scene; });
        // _ResetScene has already taken its entries out, so finding none here is normal and the
        // callback runs all the same.
        if (it != loadedSceneList.end()) loadedSceneList.erase(it);
        callback();
        return RoutineWait::Done;
    };
}

engine::RoutineFn TransitionManager::_ResetScene() {
    std::vector<engine::RoutineRef> unloads;
    bool started = false;
    return [this, unloads, started]() mutable {
        if (!started) {
            started = true;
            // Last loaded first; each entry leaves the list at once, so Exists stops reporting it.
            for (auto i = loadedSceneList.size(); i-- > 0;) {
                // The pair is copied, because the erase below destroys the entry. Walking from the
                // back means an erase shifts only entries already visited.
                auto [type, scene] = loadedSceneList[i];
                if (type == SceneType::ManualUnloadOnly) continue;
                loadedSceneList.erase(loadedSceneList.begin() + static_cast<long>(i));
                unloads.push_back(StartRoutine(_UnloadScene(scene, ActionExtensions::EmptyAction())));
            }
        }
        // One unload still running holds the whole reset back; with nothing to unload it is done
        // on its first step.
        for (auto& u : unloads)
            if (u.IsRunning()) return RoutineWait::NextFrame;
        return RoutineWait::Done;
    };
}

bool TransitionManager::Exists(GameScenes scene) const {
    return std::any_of(loadedSceneList.begin(), loadedSceneList.end(),
                       [scene](auto& e) { return e.second == scene; });
}

RADISH_COMPONENT(TransitionManager, engine::Component) {
    t.Method("LoadScene", &TransitionManager::LoadScene);
}
