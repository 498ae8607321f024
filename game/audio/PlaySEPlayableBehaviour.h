#pragma once
// The run-time side of a PlaySE timeline clip: plays "Sounds/SE/<file name>" each time the
// playback enters the clip, and nothing at the clip's other events.
#include <string>

#include "engine/anim/TimelineClipBehaviour.h"

class PlaySEPlayableBehaviour : public engine::TimelineClipBehaviour {
public:
    explicit PlaySEPlayableBehaviour(std::string playSEFilename = {})
        : playSEFilename(std::move(playSEFilename)) {}

    const std::string& PlaySEFilename() const { return playSEFilename; }
    void SetPlaySEFilename(std::string filename) { playSEFilename = std::move(filename); }

    void OnBehaviourPlay(Ctx& context) override;

private:
    std::string playSEFilename;
};
