#pragma once
// The world system that owns the mixer and the output device. In the audio step of each frame
// it copies every source's fields (volume, pitch, mute, loop, group) to its voice, then lets
// the device advance: the null device mixes the frame's unscaled time itself; the SDL device
// is fed by SDL's thread. Time scale does not slow sound.
//
// The null device is the default (tests, --headless); window mode asks for the sound card
// with UseDevice(true) and falls back to the null device, with a log line, when SDL has none.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/World.h"

namespace engine {

class AudioSource;
class NullAudioDevice;

class AudioSystem : public WorldSystem {
public:
    AudioSystem();
    ~AudioSystem() override;

    // The current world's system, created on first use.
    static AudioSystem& Get() { return World::Current().System<AudioSystem>(); }
    // The current world's system if it exists (teardown must not create one).
    static AudioSystem* Find();

    // The device every audio system uses from now on (the current world's one switches at once).
    static void UseDevice(bool real);

    AudioMixer& mixer() { return *mixer_; }
    bool usingRealDevice() const { return device_->IsReal(); }
    // The null device while it is in use (tests listen through its capture), otherwise null.
    NullAudioDevice* nullDevice();

    // Group volumes by name ("Master", "BGM", "SE", "Voice", or one added to the mixer).
    // Setting an unknown group logs a warning and changes nothing; reading one gives 0.
    void SetGroupVolume(std::string_view group, float volume);
    float GroupVolume(std::string_view group) const;

    void AudioUpdate(float unscaledDt) override;

    void Add(AudioSource* s);
    void Remove(AudioSource* s);

private:
    void SwitchDevice(bool real);

    std::unique_ptr<AudioMixer> mixer_;
    std::unique_ptr<AudioDevice> device_;  // after the mixer: destroyed first, so SDL stops pulling
    std::vector<AudioSource*> sources_;
};

}  // namespace engine
