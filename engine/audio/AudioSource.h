#pragma once
// A player on an object: one clip at a time with volume, pitch, mute and loop, plus one-shots
// that overlap it. Fields may be changed at any time (by code or animation curves); they
// reach the mixer in the frame's audio step, or at once with the next Play, Stop or Pause.
//
// Rules the game relies on:
// - Play starts the clip from the start; from a stopped source it starts where `SetTime` put it.
// - isPlaying is false once a clip without loop has ended, after Stop, and while paused;
//   it stays true during the listener's global pause, and while a one-shot is sounding.
// - A disabled source (or one on an inactive object) does not play; disabling stops it; enabling it with
// playOnAwake plays the clip.
// - Changing `clip` while it plays stops the old clip.
// - Stop ends the one-shots too; Pause and UnPause hold and resume them with the clip.
#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Component.h"

namespace engine {

class AudioSystem;

class AudioSource : public Component {
public:
    std::shared_ptr<AudioClip> clip;
    float volume = 1;  // 0..1
    float pitch = 1;   // playback-rate factor (2 is an octave up and twice as fast); 0 and below hold
    bool mute = false;
    bool loop = false;
    bool playOnAwake = true;
    bool ignoreListenerPause = false;
    std::string outputAudioMixerGroup;  // a group name of the mixer; empty is Master

    void Play();
    void PlayOneShot(std::shared_ptr<AudioClip> oneShot, float volumeScale = 1);
    void Stop();
    void Pause();
    void UnPause();

    bool isPlaying() const;
    // Seconds into the clip.
    float time() const;
    void SetTime(float seconds);

    // Pushes the fields to the mixer (the audio system calls it every frame).
    void Sync();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    VoiceId Voice();
    AudioMixer* Mixer() const;

    AudioSystem* system_ = nullptr;
    VoiceId voice_ = 0;
    std::shared_ptr<AudioClip> playing_;  // the clip the voice was started with
    double startFrame_ = 0;               // where Play starts a stopped source
    std::string groupName_;               // the last name resolved, and its index
    int groupIndex_ = 0;
};

}  // namespace engine
