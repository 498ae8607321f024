#pragma once
// Puts the assets of packs into its scene when it is created: for each pack in order, each
// load pack's sprite into its target images or sprite renderers, and for each template pack a
// copy of the template (named as the template) under each parent, whose callback then receives
// the copy. A missing sprite leaves the targets without one; a missing sprite or template is an
// error naming the pack and the asset.
#include <vector>

#include "engine/core/Component.h"
#include "platform/AssetBundleInfo.h"
#include "platform/AssetLoader.h"

class AssetBundleLoader : public engine::Component {
public:
    std::vector<AssetBundleInfo> assetBundleInfos{AssetBundleInfo{}};

    void Awake() override;

private:
    void Apply(const AssetBundleInfo& info, const AssetLoader& loader);
};
