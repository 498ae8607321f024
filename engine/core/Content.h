#pragma once
// Scenes (*.scene.json) and templates (*.prefab.json): object trees in JSON with comments.
//
//   {"name": "Button", "layer": "UI", "active": true, "tag": "Untagged",
//    "transform": {"position": [0, 1, 0], "rotation": 90, "scale": [1, 1, 1]},
//    "components": [{"type": "Spinner", "speed": 2, "target": {"ref": "Panel/Icon"}}],
//    "children": [ ... ]}
//
// A scene file is {"objects": [ ... ]}; a template file is one object. An object may instead
// be {"template": "Path/Of/Template", ...} with "name", "active", "layer", "transform" and
// "set": {"ComponentType": {fields}} applied to the instance's root.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/core/Scene.h"

namespace engine {

struct SceneAsset {
    Json json;
    std::string file;
};

struct Prefab {
    Json json;
    std::string file;
};

class Content {
public:
    static void InstantiateScene(const SceneAsset& asset, Scene& scene);
    static GameObject* Instantiate(const Prefab& prefab, Transform* parent = nullptr);
    // Copies a live object and its children through the registry; references inside the copied
    // tree point at the copies.
    static GameObject* Clone(const GameObject& original, Transform* parent = nullptr);
    // Parses JSON with comments; a syntax error names the file.
    static Json ParseJson(const std::string& text, const std::string& file);
    // Reads and parses a content file, taking it ready parsed when a helper thread read it ahead
    // (ParseAhead) and it has not changed on disk since.
    static Json ParseFile(const std::filesystem::path& file);
    // On a helper, for a loader that will soon ask for `file`: reads and parses it, lets `look`
    // look into it, then keeps it for ParseFile. A file that is not valid JSON is left for the
    // loader to report; false then.
    static bool ParseAhead(const std::filesystem::path& file, const std::function<void(const Json&)>& look);
};

GameObject* Instantiate(const std::shared_ptr<Prefab>& prefab, Transform* parent = nullptr);
GameObject* Instantiate(const std::shared_ptr<Prefab>& prefab, Vector3 position, Quaternion rotation,
                        Transform* parent = nullptr);
GameObject* Instantiate(const GameObject* original, Transform* parent = nullptr);
template <class T>
T* Instantiate(const T* componentOnOriginal, Transform* parent = nullptr) {
    // The copy's component at the same position as the original's.
    const auto& comps = componentOnOriginal->gameObject()->components();
    size_t index = 0;
    while (comps[index].get() != componentOnOriginal) ++index;
    GameObject* copy = Instantiate(componentOnOriginal->gameObject(), parent);
    return static_cast<T*>(copy->components()[index].get());
}

}  // namespace engine
