#pragma once
// A named output group of the mixer ("Master", "BGM", "SE", "Voice"). A group's gain is its
// volume times the gains of its parents, so turning "Master" down turns everything down.
#include <string>

namespace engine {

struct AudioMixerGroup {
    std::string name;
    int parent = -1;  // index of the parent group; -1 only for Master
    float volume = 1;
};

}  // namespace engine
