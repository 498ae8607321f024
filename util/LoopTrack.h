#pragma once
// A timeline track of loop clips (LoopClip): stretches that replay until released.
//
//   {"type": "Loop", "clips": [{"start": 2, "duration": 1}]}
//
// The track needs no binding; its clips find the director's WaitTimeline.
#include <string>

class LoopTrack {
public:
    static inline const std::string TrackType = "Loop";
};
