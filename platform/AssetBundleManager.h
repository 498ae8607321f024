#pragma once
// Hands out the loader of an asset pack by name. Packs are resource folders, read at once. A
// scene-wide manager.
#include <functional>
#include <string>

#include "platform/AssetLoader.h"
#include "util/SceneSingleton.h"

class AssetBundleManager : public SceneSingleton<AssetBundleManager> {
public:
    void Awake() override { CheckInstance(); }
    // Calls `action` at once with the pack's loader.
    void LoadAsset(const std::string& assetBundleName, const std::function<void(AssetLoader&)>& action) {
        AssetLoader loader(assetBundleName);
        action(loader);
    }
};
