/*
 * Sets and clears one engine-wide pause flag; nested calls are not counted here.
 */
#include "game/audio/AudioAdaper.h"

#include "engine/audio/AudioListener.h"

void AudioAdaper::Pause() { engine::AudioListener::SetPause(true); }

void AudioAdaper::Reset() { engine::AudioListener::SetPause(false); }

void AudioAdaper::SetGameSound() { engine::AudioListener::SetPause(false); }
