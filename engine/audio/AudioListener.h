#pragma once
// The ear of the scene, usually on the main camera. Its static calls are the global controls
// of the current world's audio: `pause` holds every source (except those that ignore it)
// without ending them, and `volume` scales everything. Sound plays whether or not a scene
// has a listener object.
#include "engine/core/Component.h"

namespace engine {

class AudioListener : public Component {
public:
    static bool pause();
    static void SetPause(bool paused);
    static float volume();
    static void SetVolume(float volume);
};

}  // namespace engine
