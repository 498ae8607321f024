/*
 * Fills the scene from the configured packs as the component wakes. Awake gets a loader for each
 * pack from the manager and hands both to Apply, which sets the sprites first and then makes the
 * template copies. A missing asset is logged and the rest of the pack still goes on.
 */
#include "platform/AssetBundleLoader.h"

#include "engine/core/Content.h"
#include "engine/core/Log.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "platform/AssetBundleManager.h"

namespace {

// Names the asset and its full resource path: asset "b" of pack "a" is reported with
// "AssetBundle/a/b".
void Missing(const AssetLoader& loader, const std::string& assetName, const char* kind) {
    engine::Log::Error("asset pack \"" + loader.assetBundleName + "\" has no " + kind + " \"" + assetName +
                       "\" (" + loader.PathOf(assetName) + ")");
}

}  // namespace

void AssetBundleLoader::Awake() {
    AssetBundleManager* manager = AssetBundleManager::Instance();
    if (!manager) return;
    // The lambda captures `info` by reference, which holds because LoadAsset runs it before
    // returning. A LoadAsset that called back later would need a copy.
    for (const AssetBundleInfo& info : assetBundleInfos)
        manager->LoadAsset(info.assetBundlePath, [&](AssetLoader& loader) { Apply(info, loader); });
}

void AssetBundleLoader::Apply(const AssetBundleInfo& info, const AssetLoader& loader) {
    for (const AssetBundleLoadPack& pack : info.loadPacks) {
        auto sprite = loader.LoadAsset<engine::Sprite>(pack.assetName);
        // Reported once per load pack, not once per target. The loop below still runs and assigns
        // the null sprite, replacing what the scene had set.
        if (!sprite) Missing(loader, pack.assetName, "sprite");
        for (const auto& target : pack.targetObjects) {
            // A load pack starts with one empty target by default, so empty entries are expected
            // here.
            if (!target) continue;
            if (pack.targetAssetType == TargetAssetType::Image) {
                if (auto* image = target->GetComponent<engine::Image>()) image->sprite = sprite;
            } else if (auto* renderer = target->GetComponent<engine::SpriteRenderer>()) {
                renderer->sprite = sprite;
            }
        }
    }
    for (const AssetBundleTemplatePack& pack : info.templatePacks) {
        auto prefab = loader.LoadAsset<engine::Prefab>(pack.assetName);
        // Unlike a missing sprite, a missing template ends its pack here: there is nothing to
        // copy, and no callback runs.
        if (!prefab) {
            Missing(loader, pack.assetName, "template");
            continue;
        }
        // A copy keeps the template's own name: the engine adds nothing to it.
        for (const AssetBundleParentPack& parentPack : pack.parentPack) {
            engine::GameObject* copy = engine::Instantiate(prefab, parentPack.parent.get());
            // Runs once per parent, after the copy is made: a template with three parents gives
            // three copies and three calls, in list order.
            parentPack.callback.Invoke(copy->transform());
        }
    }
}

RADISH_STRUCT(AssetBundleLoadPack) {
    t.Field("assetName", &AssetBundleLoadPack::assetName)
        .Field("targetObjects", &AssetBundleLoadPack::targetObjects)
        .Field("targetAssetType", &AssetBundleLoadPack::targetAssetType);
}

RADISH_STRUCT(AssetBundleParentPack) {
    t.Field("parent", &AssetBundleParentPack::parent).Field("callback", &AssetBundleParentPack::callback);
}

RADISH_STRUCT(AssetBundleTemplatePack) {
    t.Field("assetName", &AssetBundleTemplatePack::assetName)
        .Field("parentPack", &AssetBundleTemplatePack::parentPack);
}

RADISH_STRUCT(AssetBundleInfo) {
    t.Field("assetBundlePath", &AssetBundleInfo::assetBundlePath)
        .Field("loadPacks", &AssetBundleInfo::loadPacks)
        .Field("templatePacks", &AssetBundleInfo::templatePacks);
}

RADISH_COMPONENT(AssetBundleLoader, engine::Component) {
    t.Field("assetBundleInfos", &AssetBundleLoader::assetBundleInfos);
}
