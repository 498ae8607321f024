#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class GameObject;

class Scene {
public:
    const std::string& name() const { return name_; }
    int handle() const { return handle_; }
    bool isLoaded() const { return loaded_; }
    // Root objects in order, without those already destroyed.
    std::vector<GameObject*> GetRootGameObjects() const;

private:
    friend class World;
    friend class GameObject;
    friend class Transform;
    std::string name_;
    int handle_ = 0;
    bool loaded_ = true;
    std::vector<GameObject*> roots_;
};

enum class LoadSceneMode { Single, Additive };

// A scene load or unload in flight. It completes at the end of a later frame than the
// one it was requested in; `completed` callbacks run then, once.
class AsyncOperation {
public:
    bool isDone() const { return done_; }
    float progress() const { return done_ ? 1.0f : 0.0f; }
    // Called on completion; called at once when added after completion.
    void OnCompleted(std::function<void(AsyncOperation&)> callback);

private:
    friend class World;
    void Complete();
    bool done_ = false;
    std::vector<std::function<void(AsyncOperation&)>> completed_;
};

}  // namespace engine
