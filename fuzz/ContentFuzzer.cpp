// Scenes and templates through the registry: the input as a template built into the world and
// as a scene loaded into a scene of its own. Every module whose components content may name is
// linked, so that the registry knows every type the shipped content uses.
#include "engine/core/Content.h"
#include "engine/core/Layers.h"
#include "engine/core/Resources.h"
#include "engine/host/DesktopPublisherSdk.h"
#include "engine/render/DesktopDevice.h"
#include "fuzz/FuzzSupport.h"

namespace {

// What the game sets up before its first scene and no input changes: the content folders, the
// project's layer names (scenes name them), and the desktop's answers to the native bridge. The
// content read from disk stays cached for the whole run, as in the game.
bool SetUpContent() {
    fuzz::Once();
    engine::Resources::SetRoots({RADISH_GENERATED_CONTENT_DIR, RADISH_CONTENT_DIR});
    engine::Layers::ConfigureFromProjectSettings();
    engine::DesktopPublisherSdk::RegisterWithBridge();
    engine::DesktopDevice::RegisterWithBridge();
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ready = SetUpContent();
    (void)ready;
    const std::string text = fuzz::Text(data, size);
    // A new world per input, as a new game: the objects, singletons and handlers one input
    // makes go with it and cannot change what the next one reads.
    engine::World world;
    engine::Json json;
    try {
        json = engine::Content::ParseJson(text, "fuzz.json");
    } catch (const std::exception&) {
        return 0;
    }
    try {
        engine::Prefab prefab{json, "fuzz.prefab.json"};
        if (engine::GameObject* root = engine::Content::Instantiate(prefab)) engine::DestroyImmediate(root);
    } catch (const std::exception&) {
    }
    try {
        engine::SceneAsset scene{std::move(json), "fuzz.scene.json"};
        engine::Content::InstantiateScene(scene, *world.CreateScene("Fuzz"));
    } catch (const std::exception&) {
    }
    return 0;
}
