#include "engine/audio/AudioClip.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>
#include <stdexcept>

#include "engine/audio/AudioMixer.h"
#include "engine/core/Registry.h"
#include "engine/core/Resources.h"

namespace engine {
namespace {

const bool kWavLoader = [] {
    Resources::RegisterLoader<AudioClip>({".wav"}, [](const std::filesystem::path& f, const std::string&) {
        return AudioClip::LoadWav(f, AudioMixer::kDefaultFrequency);
    });
    return true;
}();

}  // namespace

std::shared_ptr<AudioClip> AudioClip::Create(std::string name, int channels, int frequency,
                                             std::vector<float> data) {
    if (channels != 1 && channels != 2)
        throw std::invalid_argument("AudioClip '" + name + "': channels must be 1 or 2");
    if (frequency <= 0) throw std::invalid_argument("AudioClip '" + name + "': frequency must be positive");
    if (data.size() % static_cast<size_t>(channels) != 0)
        throw std::invalid_argument("AudioClip '" + name + "': sample count is not a whole number of frames");
    auto c = std::make_shared<AudioClip>();
    c->name = std::move(name);
    c->channels = channels;
    c->frequency = frequency;
    c->data = std::move(data);
    return c;
}

std::shared_ptr<AudioClip> AudioClip::DecodeWav(const void* bytes, size_t size, std::string name,
                                                const std::string& where, int targetFrequency) {
    SDL_RWops* rw = SDL_RWFromConstMem(bytes, static_cast<int>(size));
    if (!rw) throw ContentError(where + ": cannot be read (" + SDL_GetError() + ")");
    SDL_AudioSpec wav{};
    Uint8* buffer = nullptr;
    Uint32 length = 0;
    if (!SDL_LoadWAV_RW(rw, 1, &wav, &buffer, &length))
        throw ContentError(where + ": not a readable WAV file (" + SDL_GetError() + ")");
    int outChannels = wav.channels >= 2 ? 2 : 1;
    // SDL_AudioCVT rather than SDL_AudioStream: this SDL's stream drops the last block when resampling.
    SDL_AudioCVT cvt;
    int built = SDL_BuildAudioCVT(&cvt, wav.format, wav.channels, wav.freq, AUDIO_F32SYS,
                                  static_cast<Uint8>(outChannels), targetFrequency);
    std::vector<float> data;
    std::string error;
    if (built < 0) {
        error = SDL_GetError();
    } else {
        std::vector<Uint8> work(static_cast<size_t>(length) * static_cast<size_t>(std::max(1, cvt.len_mult)) +
                                sizeof(float));
        std::copy(buffer, buffer + length, work.begin());
        cvt.buf = work.data();
        cvt.len = static_cast<int>(length);
        cvt.len_cvt = cvt.len;
        if (built == 1 && SDL_ConvertAudio(&cvt) != 0) error = SDL_GetError();
        if (error.empty()) {
            data.resize(static_cast<size_t>(cvt.len_cvt) / sizeof(float));
            std::memcpy(data.data(), work.data(), data.size() * sizeof(float));
        }
    }
    SDL_FreeWAV(buffer);
    if (!error.empty()) throw ContentError(where + ": cannot convert its samples (" + error + ")");
    data.resize(data.size() - data.size() % static_cast<size_t>(outChannels));
    return Create(std::move(name), outChannels, targetFrequency, std::move(data));
}

std::shared_ptr<AudioClip> AudioClip::LoadWav(const std::filesystem::path& file, int targetFrequency) {
    std::string bytes = Resources::ReadFile(file);
    return DecodeWav(bytes.data(), bytes.size(), file.stem().string(), file.string(), targetFrequency);
}

}  // namespace engine
