#pragma once
// The sound card through SDL2: float stereo at the mixer's rate (SDL converts to whatever the
// hardware wants). SDL's callback thread pulls each buffer from the mixer under its lock.
#include <SDL.h>

#include <memory>
#include <string>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioMixer.h"

namespace engine {

class SdlAudioDevice : public AudioDevice {
public:
    // Opens the default output device; null (with `error` set) when SDL cannot.
    static std::unique_ptr<SdlAudioDevice> Open(AudioMixer& mixer, std::string& error);
    ~SdlAudioDevice() override;

    void Advance(float) override {}
    bool IsReal() const override { return true; }

private:
    explicit SdlAudioDevice(AudioMixer& mixer) : mixer_(mixer) {}
    static void Callback(void* self, Uint8* stream, int bytes);

    AudioMixer& mixer_;
    SDL_AudioDeviceID device_ = 0;
};

}  // namespace engine
