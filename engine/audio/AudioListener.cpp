/*
 * Forwards the listener's static pause and volume calls to the mixer of the current AudioSystem,
 * which holds the values, so no listener object is needed to use them.
 */
#include "engine/audio/AudioListener.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/Registry.h"

namespace engine {

RADISH_COMPONENT(AudioListener, Component) {}

bool AudioListener::pause() { return AudioSystem::Get().mixer().listenerPause(); }
void AudioListener::SetPause(bool paused) { AudioSystem::Get().mixer().SetListenerPause(paused); }
float AudioListener::volume() { return AudioSystem::Get().mixer().listenerVolume(); }
void AudioListener::SetVolume(float volume) { AudioSystem::Get().mixer().SetListenerVolume(volume); }

}  // namespace engine
