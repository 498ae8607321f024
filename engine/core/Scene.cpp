/*
 * Lists a scene's live root objects and runs the callbacks waiting on a scene operation.
 */
#include "engine/core/Scene.h"

#include "engine/core/GameObject.h"

namespace engine {

std::vector<GameObject*> Scene::GetRootGameObjects() const {
    std::vector<GameObject*> out;
    for (GameObject* go : roots_)
        if (!go->IsDestroyed()) out.push_back(go);
    return out;
}

void AsyncOperation::OnCompleted(std::function<void(AsyncOperation&)> callback) {
    if (done_)
        callback(*this);
    else
        completed_.push_back(std::move(callback));
}

void AsyncOperation::Complete() {
    // Set before the callbacks run, so one added from inside a callback is called at once.
    done_ = true;
    auto callbacks = std::move(completed_);
    completed_.clear();
    for (auto& cb : callbacks) cb(*this);
}

}  // namespace engine
