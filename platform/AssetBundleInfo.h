#pragma once
// What an asset pack puts into a scene (AssetBundleLoader): sprites into images or sprite
// renderers, and copies of object templates under parents.
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Registry.h"
#include "engine/core/Transform.h"

enum class TargetAssetType : int32_t { Image = 0, SpriteRenderer = 1 };
RADISH_ENUM(TargetAssetType, "Image", "SpriteRenderer");

using CallBackEvent = engine::EventOf<engine::Transform*>;

struct AssetBundleLoadPack {
    std::string assetName;  // a sprite of the pack
    std::vector<engine::Ref<engine::GameObject>> targetObjects{engine::Ref<engine::GameObject>()};
    TargetAssetType targetAssetType = TargetAssetType::Image;
};

struct AssetBundleParentPack {
    engine::Ref<engine::Transform> parent;
    CallBackEvent callback;  // receives the new copy's transform
};

struct AssetBundleTemplatePack {
    std::string assetName;  // an object template of the pack
    std::vector<AssetBundleParentPack> parentPack;
};

struct AssetBundleInfo {
    std::string assetBundlePath;  // the pack's name
    std::vector<AssetBundleLoadPack> loadPacks{AssetBundleLoadPack{}};
    std::vector<AssetBundleTemplatePack> templatePacks;
};
