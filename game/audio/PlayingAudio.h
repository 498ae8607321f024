#pragma once
// One effect, voice or looped effect that SoundManager started: its own player on the
// manager's object, the callback to run when it ends, and the volume it was started with, so
// that channel volume changes and fades scale it rather than replace it.
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Object.h"
#include "util/ActionExtensions.h"

class PlayingAudio {
public:
    PlayingAudio(std::string name, engine::AudioSource* audioSource, Action callBack, float uniqueVolume);

    std::string name;  // the clip's name, what copy limits compare
    engine::Ref<engine::AudioSource> audioSource;
    Action callBack;
    float uniqueVolume = 1;

    const std::string& Name() const { return name; }
    // False once the clip has ended, after a stop, or when the player is gone.
    bool IsPlaying() const;
    // Calls the callback, then destroys the player (at the end of the frame).
    void PlayCallBack();
    void Stop();
    void StopDestroy();
    // Player volume = uniqueVolume x volume.
    void ChangeVolume(float volume);
    void ChangeMute(bool mute);
};
