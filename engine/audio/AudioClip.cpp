/*
 * Decodes WAV data into float clips and lets a decode start before the clip is asked for. Both the
 * direct path and the ahead path end in LoadWav, DecodeWav and Create, which checks the result.
 * DecodeAhead puts an entry in a shared map and posts a task; the ".wav" loader removes that entry
 * and takes its clip, or decodes the file itself. The map and each entry have their own mutex, and
 * the two are not held together.
 */
#include "engine/audio/AudioClip.h"

#include <SDL.h>

#include <algorithm>
#include <condition_variable>
#include <cstring>
#include <map>
#include <mutex>
#include <stdexcept>

#include "engine/audio/AudioMixer.h"
#include "engine/core/Registry.h"
#include "engine/core/Resources.h"

namespace engine {
namespace {

// A clip asked for by DecodeAhead, shared by the task decoding it and the loader taking it.
struct AheadClip {
    // The task moves an entry from Queued to Decoding to Done; the loader moves it from Queued to
    // Taken. Whoever locks a Queued entry first does the decoding, so the file is not decoded by
    // both at once.
    enum class State { Queued, Decoding, Done, Taken };
    std::mutex mutex;
    std::condition_variable done;
    State state = State::Queued;
    std::shared_ptr<AudioClip> clip;  // null when the decode failed
};

// The clips decoded ahead and not yet taken, by file.
struct AheadClips {
    std::mutex mutex;
    // Paths are compared as written, so DecodeAhead must be given the same spelling of the path
    // that the loader receives, or the decoded clip is not found.
    std::map<std::filesystem::path, std::shared_ptr<AheadClip>> byFile;
};

AheadClips& Ahead() {
    static AheadClips clips;
    return clips;
}

// The clip decoded ahead from `file`, waiting while it is being decoded; null when none was asked
// for, when its decode has not started (it is then dropped) or when it failed.
std::shared_ptr<AudioClip> TakeDecodedAhead(const std::filesystem::path& file) {
    std::shared_ptr<AheadClip> ahead;
    {
        // The map is unlocked before the wait below, so loading one long clip does not hold up
        // loads of other files. Erasing the entry hands the clip to a single caller and lets a
        // later DecodeAhead queue the file again.
        std::lock_guard lock(Ahead().mutex);
        auto it = Ahead().byFile.find(file);
        if (it == Ahead().byFile.end()) return nullptr;
        ahead = std::move(it->second);
        Ahead().byFile.erase(it);
    }
    std::unique_lock lock(ahead->mutex);
    if (ahead->state == AheadClip::State::Queued) {
        ahead->state = AheadClip::State::Taken;
        return nullptr;
    }
    // The state is Decoding or Done here. If it is already Done, the wait returns at once.
    ahead->done.wait(lock, [&] { return ahead->state == AheadClip::State::Done; });
    return std::move(ahead->clip);
}

const bool kWavLoader = [] {
    Resources::RegisterLoader<AudioClip>({".wav"}, [](const std::filesystem::path& f, const std::string&) {
        if (auto clip = TakeDecodedAhead(f)) return clip;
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
    // Stereo data with 5 samples is refused, because the last frame would lack its right channel.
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
    // The 1 makes SDL close `rw`, on failure as well, so it is not freed here.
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
        // SDL converts in place, so the buffer must hold the largest intermediate size: 1000 bytes
        // with a len_mult of 4 take 4000, plus 4 that keep the buffer from being empty.
        std::vector<Uint8> work(static_cast<size_t>(length) * static_cast<size_t>(std::max(1, cvt.len_mult)) +
                                sizeof(float));
        std::copy(buffer, buffer + length, work.begin());
        cvt.buf = work.data();
        cvt.len = static_cast<int>(length);
        // When `built` is 0 the samples already fit and no conversion runs, so the output length
        // has to be set by hand.
        cvt.len_cvt = cvt.len;
        if (built == 1 && SDL_ConvertAudio(&cvt) != 0) error = SDL_GetError();
        if (error.empty()) {
            data.resize(static_cast<size_t>(cvt.len_cvt) / sizeof(float));
            std::memcpy(data.data(), work.data(), data.size() * sizeof(float));
        }
    }
    // Freed before the throw below; the error text has already been copied.
    SDL_FreeWAV(buffer);
    if (!error.empty()) throw ContentError(where + ": cannot convert its samples (" + error + ")");
    // Drops an incomplete last frame, which Create would refuse: 7 stereo samples become 6.
    data.resize(data.size() - data.size() % static_cast<size_t>(outChannels));
    return Create(std::move(name), outChannels, targetFrequency, std::move(data));
}

std::shared_ptr<AudioClip> AudioClip::LoadWav(const std::filesystem::path& file, int targetFrequency) {
    std::string bytes = Resources::ReadFile(file);
    return DecodeWav(bytes.data(), bytes.size(), file.stem().string(), file.string(), targetFrequency);
}

void AudioClip::DecodeAhead(const std::filesystem::path& file,
                            const std::function<void(std::function<void()>)>& post) {
    auto ahead = std::make_shared<AheadClip>();
    {
        std::lock_guard lock(Ahead().mutex);
        if (!Ahead().byFile.try_emplace(file, ahead).second) return;  // asked for already
    }
    // Posted after the map is unlocked, so a `post` that runs the work at once does not block
    // other loads for the whole decode.
    post([ahead, file] {
        {
            std::lock_guard lock(ahead->mutex);
            if (ahead->state != AheadClip::State::Queued) return;  // the loader decoded it meanwhile
            ahead->state = AheadClip::State::Decoding;
        }
        std::shared_ptr<AudioClip> clip;
        // A failure must not leave the task: the entry has to reach Done, or a loader waiting on
        // it would never wake.
        try {
            clip = LoadWav(file, AudioMixer::kDefaultFrequency);
        } catch (const std::exception&) {
            // The loader decodes the file again and reports why it cannot.
        }
        {
            std::lock_guard lock(ahead->mutex);
            ahead->clip = std::move(clip);
            ahead->state = AheadClip::State::Done;
        }
        ahead->done.notify_all();
    });
}

}  // namespace engine
