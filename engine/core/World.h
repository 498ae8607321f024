#pragma once
// The world: every object, scene and routine, the clock, the input state, and the frame
// loop. One world is current at a time (the game's, or a test's).
//
// One frame, in this order:
//   1. input events queued since the last frame are applied (pause and focus dispatched);
//   2. fixed steps: for each whole fixedDeltaTime of scaled time, FixedUpdate, then the
//      systems' fixed step (physics and trigger callbacks), then fixed-step routines;
//   3. Start for components not yet started, then Update;
//   4. per-frame routines resume;
//   5. systems animate (animators, timelines);
//   6. LateUpdate;
//   7. systems' audio bookkeeping;
//   8. systems render;
//   9. deferred destruction, then pending scene loads and unloads.
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

namespace engine {

// A module that hooks into the frame loop (physics, animation, audio, rendering).
class WorldSystem {
public:
    virtual ~WorldSystem() = default;
    virtual void FixedStep(float /*dt*/) {}
    virtual void Animate(float /*dt*/, float /*unscaledDt*/) {}
    virtual void AudioUpdate(float /*unscaledDt*/) {}
    virtual void Render() {}
    virtual void EndFrame() {}
};

class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    static World& Current();
    static bool HasCurrent();
    // Makes this world current for the engine's static entry points (Time, Input, ...).
    void MakeCurrent();

    // Runs one frame that took `realDelta` seconds of real (or virtual) time.
    void RunFrame(float realDelta);

    // Input for the next frame.
    void QueueInput(const InputEvent& e) { pendingInput_.push_back(e); }
    // The events queued for the next frame so far, in order.
    const std::vector<InputEvent>& QueuedInput() const { return pendingInput_; }
    // Sees each queued event as the frame applies it; returning true consumes it. An overlay
    // that covers the game (the test advertisement) takes its touches this way.
    std::function<bool(const InputEvent&)> inputFilter;
    // Where a finger key touches (Input.h); unset, it touches where the pointer is.
    std::function<Vector2()> fingerTarget;
    void SetTextFieldFocused(bool focused) { input_.textFieldFocused = focused; }
    const InputState& input() const { return input_; }

    TimeState& time() { return time_; }
    const TimeState& time() const { return time_; }

    // Objects.
    GameObject* CreateObject(std::string name, Scene* scene = nullptr);
    void Destroy(Object* target);  // at the end of the frame
    void DestroyImmediate(Object* target);
    void DontDestroyOnLoad(GameObject* go);
    // Every live object of the loaded scenes in hierarchy order (scenes in load order,
    // the persistent scene last).
    void ForEachObject(bool includeInactive, const std::function<bool(GameObject&)>& visit) const;
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const;
    // The first active object with this name (any depth), or a path from a root ("A/B").
    GameObject* Find(std::string_view nameOrPath) const;

    // Scenes.
    std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name,
                                                   LoadSceneMode mode = LoadSceneMode::Single);
    std::shared_ptr<AsyncOperation> UnloadSceneAsync(const std::string& name);
    Scene* GetActiveScene() const { return activeScene_; }
    void SetActiveScene(Scene* s) { activeScene_ = s; }
    Scene* GetSceneByName(std::string_view name) const;
    Scene* PersistentScene() const { return persistent_.get(); }
    const std::vector<std::unique_ptr<Scene>>& loadedScenes() const { return scenes_; }
    // Creates an empty loaded scene (tests, and scenes built in code).
    Scene* CreateScene(std::string name);
    std::vector<std::function<void(Scene&, LoadSceneMode)>> sceneLoaded;
    std::vector<std::function<void(Scene&)>> sceneUnloaded;
    // Called when a single-mode load has taken down every other scene and its new scene is about
    // to be built: the moment a fresh start rebuilds (recordings take their checkpoints here).
    std::vector<std::function<void(const std::string& name)>> sceneBuilding;
    // Called in every world when a scene load is asked for, before it runs: a module can get
    // the scene's content ready meanwhile (the render module decodes its pictures ahead).
    static void AddSceneRequestedHook(std::function<void(const std::string& name)> hook);

    // Systems: created on first request, owned by the world, called in creation order.
    template <class T>
    T& System();
    template <class T>
    T* FindSystem() const;

    // Sends application pause or focus to every active component now.
    void SendApplicationPause(bool paused);
    void SendApplicationFocus(bool focused);

    bool quitRequested() const { return quitRequested_; }
    void RequestQuit() { quitRequested_ = true; }

private:
    friend class GameObject;
    friend class Component;
    friend class Transform;
    friend class ContentBuilder;

    struct PendingSceneOp {
        std::string name;
        LoadSceneMode mode = LoadSceneMode::Single;
        bool unload = false;
        long long requestedFrame = 0;
        std::shared_ptr<AsyncOperation> op;
    };

    void ApplyInput();
    void ApplyInputEvent(const InputEvent& e);
    void FingerKey(const InputEvent& key);
    void RunFixedSteps();
    void ResumeRoutines(std::vector<std::shared_ptr<RoutineState>>& list, long long now);
    void StartAndUpdate();
    void EndOfFrame();
    void ProcessSceneOps();
    void DoLoadScene(PendingSceneOp& op);
    void DoUnloadScene(Scene* scene);

    void Register(Component* c);
    void Activate(GameObject& go);    // subtree became active in hierarchy
    void Deactivate(GameObject& go);  // subtree became inactive in hierarchy
    void EnableComponent(Component& c);
    void DisableComponent(Component& c);
    void DestroyObjectNow(GameObject& go);
    void DestroyComponentNow(Component& c);
    void Schedule(const std::shared_ptr<RoutineState>& r);
    void RemoveRoot(GameObject& go);
    void AddRoot(GameObject& go, Scene* scene, int index = -1);
    void Compact();

    TimeState time_;
    InputState input_;
    std::vector<InputEvent> pendingInput_;
    int fingerKeysHeld_ = 0;  // a bit per finger key
    Vector2 fingerPosition_;  // where the finger keys' touch went down

    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<Component*> components_;  // creation order; null entries removed at frame end
    std::vector<Ref<Component>> pendingStart_;
    std::vector<Object*> pendingDestroy_;
    std::vector<std::weak_ptr<const char>> destroyTokens_;
    bool needsCompaction_ = false;

    std::vector<std::shared_ptr<RoutineState>> frameRoutines_;
    std::vector<std::shared_ptr<RoutineState>> fixedRoutines_;

    std::vector<std::unique_ptr<Scene>> scenes_;
    std::unique_ptr<Scene> persistent_;
    Scene* activeScene_ = nullptr;
    int nextSceneHandle_ = 1;
    std::deque<PendingSceneOp> sceneOps_;

    std::vector<std::pair<std::type_index, std::unique_ptr<WorldSystem>>> systems_;
    bool quitRequested_ = false;
    World* previous_ = nullptr;
};

template <class T>
T* World::FindObjectOfType(bool includeInactive) const {
    T* found = nullptr;
    ForEachObject(includeInactive, [&](GameObject& go) {
        for (auto& c : go.components()) {
            if (auto* t = dynamic_cast<T*>(c.get());
                t && !c->destroyed_ && (includeInactive || c->enabled())) {
                found = t;
                return false;
            }
        }
        return true;
    });
    return found;
}

template <class T>
std::vector<T*> World::FindObjectsOfType(bool includeInactive) const {
    std::vector<T*> out;
    ForEachObject(includeInactive, [&](GameObject& go) {
        for (auto& c : go.components())
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed_ && (includeInactive || c->enabled()))
                out.push_back(t);
        return true;
    });
    return out;
}

template <class T>
T& World::System() {
    if (T* existing = FindSystem<T>()) return *existing;
    auto owned = std::make_unique<T>();
    T& ref = *owned;
    systems_.emplace_back(std::type_index(typeid(T)), std::move(owned));
    return ref;
}

template <class T>
T* World::FindSystem() const {
    for (auto& [type, sys] : systems_)
        if (type == std::type_index(typeid(T))) return static_cast<T*>(sys.get());
    return nullptr;
}

// Shorthands for the current world, named as game code expects them.
inline void Destroy(Object* target) { World::Current().Destroy(target); }
inline void DestroyImmediate(Object* target) { World::Current().DestroyImmediate(target); }
inline void DontDestroyOnLoad(GameObject* go) { World::Current().DontDestroyOnLoad(go); }
template <class T>
T* FindObjectOfType(bool includeInactive = false) {
    return World::Current().FindObjectOfType<T>(includeInactive);
}
template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
    return World::Current().FindObjectsOfType<T>(includeInactive);
}

}  // namespace engine
