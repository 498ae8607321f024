// Scenes and templates through the registry: the input as a template built into the world and
// as a scene loaded into a scene of its own. Every module whose components content may name is
// linked, so that the registry knows every type the shipped content uses.
#include "engine/core/Content.h"
#include "engine/core/Resources.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto& setup = fuzz::Once();
    static const bool roots =
        (engine::Resources::SetRoots({RADISH_GENERATED_CONTENT_DIR, RADISH_CONTENT_DIR}), true);
    (void)roots;
    const std::string text = fuzz::Text(data, size);
    try {
        engine::Prefab prefab{engine::Content::ParseJson(text, "fuzz.prefab.json"), "fuzz.prefab.json"};
        if (engine::GameObject* root = engine::Content::Instantiate(prefab)) engine::DestroyImmediate(root);
    } catch (const std::exception&) {
    }
    try {
        engine::SceneAsset scene{engine::Content::ParseJson(text, "fuzz.scene.json"), "fuzz.scene.json"};
        static engine::Scene* target = setup.world.CreateScene("Fuzz");
        engine::Content::InstantiateScene(scene, *target);
        for (engine::GameObject* root : target->GetRootGameObjects()) engine::DestroyImmediate(root);
    } catch (const std::exception&) {
    }
    return 0;
}
