#pragma once
// A timeline clip that plays a sound effect when the playback reaches it. In a timeline it is
// a track of type "PlaySE" whose clips name their effect:
//
//   {"type": "PlaySE", "clips": [{"start": 0.5, "duration": 0.1, "playSEFilename": "se_coin"}]}
//
// The track needs no binding. Each director that plays the timeline builds its own behaviours.
#include <memory>
#include <string>

#include "engine/core/Registry.h"
#include "game/audio/PlaySEPlayableBehaviour.h"

class PlaySEPlayableAsset {
public:
    static inline const std::string TrackType = "PlaySE";

    std::string playSEFilename;  // under "Sounds/SE/"

    // Reads a clip entry of a PlaySE track; an entry without a text "playSEFilename" throws
    // engine::ContentError quoting the entry.
    static PlaySEPlayableAsset FromJson(const engine::Json& entry);

    std::unique_ptr<PlaySEPlayableBehaviour> CreatePlayable() const;
};
