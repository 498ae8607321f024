/*
 * Connects PlaySE clips to the timeline: a registered factory parses each JSON entry into an
 * asset, which then builds the behaviour.
 */
#include "game/audio/PlaySEPlayableAsset.h"

PlaySEPlayableAsset PlaySEPlayableAsset::FromJson(const engine::Json& entry) {
    auto it = entry.find("playSEFilename");
    if (it == entry.end() || !it->is_string())
        throw engine::ContentError(TrackType + " clip " + entry.dump() + ": \"playSEFilename\" must be text");
    PlaySEPlayableAsset asset;
    asset.playSEFilename = it->get<std::string>();
    return asset;
}

std::unique_ptr<PlaySEPlayableBehaviour> PlaySEPlayableAsset::CreatePlayable() const {
    return std::make_unique<PlaySEPlayableBehaviour>(playSEFilename);
}

namespace {
// The constant exists for its initialiser, which registers the factory during static
// initialisation. TrackType is defined earlier, so it is ready by then.
const bool kRegistered = [] {
    engine::TimelineClipTypes::Register(PlaySEPlayableAsset::TrackType, [](const engine::Json& entry) {
        return std::unique_ptr<engine::TimelineClipBehaviour>(
            PlaySEPlayableAsset::FromJson(entry).CreatePlayable());
    });
    return true;
}();
}  // namespace
