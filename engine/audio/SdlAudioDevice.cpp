/*
 * Opens an SDL output in the mixer's format and lets SDL's callback pull each buffer from the
 * mixer.
 */
#include "engine/audio/SdlAudioDevice.h"

namespace engine {

std::unique_ptr<SdlAudioDevice> SdlAudioDevice::Open(AudioMixer& mixer, std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    std::unique_ptr<SdlAudioDevice> d(new SdlAudioDevice(mixer));
    SDL_AudioSpec want{};
    want.freq = mixer.frequency();
    want.format = AUDIO_F32SYS;
    want.channels = AudioMixer::kChannels;
    want.samples = 1024;
    want.callback = &SdlAudioDevice::Callback;
    // The callback gets this raw pointer; handing the unique_ptr to the caller does not move the
    // object.
    want.userdata = d.get();
    SDL_AudioSpec have{};
    d->device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (d->device_ == 0) {
        error = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    // SDL opens devices paused, so callbacks begin only here, once device_ is set.
    SDL_PauseAudioDevice(d->device_, 0);
    return d;
}

SdlAudioDevice::~SdlAudioDevice() {
    SDL_CloseAudioDevice(device_);  // waits for a running callback to return
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioDevice::Callback(void* self, Uint8* stream, int bytes) {
    auto* d = static_cast<SdlAudioDevice*>(self);
    // SDL counts bytes and Mix counts stereo frames of 8 bytes: 8192 bytes are 1024 frames.
    d->mixer_.Mix(reinterpret_cast<float*>(stream),
                  bytes / static_cast<int>(sizeof(float) * AudioMixer::kChannels));
}

}  // namespace engine
