#pragma once
// A clip of a LoopTrack. It has no settings of its own: each director that plays the
// timeline gets one LoopBehaviour per clip.
#include <memory>

#include "util/LoopBehaviour.h"

class LoopClip {
public:
    std::unique_ptr<LoopBehaviour> CreatePlayable() const { return std::make_unique<LoopBehaviour>(); }
};
