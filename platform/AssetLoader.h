#pragma once
// Reads the assets of one pack: the resource folder "AssetBundle/<pack>/".
#include <memory>
#include <string>

#include "engine/core/Resources.h"

class AssetLoader {
public:
    explicit AssetLoader(std::string assetBundleName) : assetBundleName(std::move(assetBundleName)) {}

    std::string assetBundleName;

    std::string PathOf(const std::string& assetName) const {
        return "AssetBundle/" + assetBundleName + "/" + assetName;
    }
    // Null when the pack has no such asset.
    template <class T>
    std::shared_ptr<T> LoadAsset(const std::string& assetName) const {
        return engine::Resources::Load<T>(PathOf(assetName));
    }
};
