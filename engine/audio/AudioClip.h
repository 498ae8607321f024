#pragma once
// Sound data decoded once into float samples (interleaved, one or two channels) and shared
// by every source that plays it. Loaded as `Resources::Load<AudioClip>("Sounds/SE/se_start")`
// from a ".wav" file (any PCM or float format SDL reads), converted to the mixer's rate.
#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class AudioClip {
public:
    std::string name;
    int frequency = 0;        // frames per second
    int channels = 0;         // 1 or 2
    std::vector<float> data;  // interleaved, -1..1

    // Frames per channel (the clip's length in samples, as game code names it).
    int samples() const {
        return channels > 0 ? static_cast<int>(data.size() / static_cast<size_t>(channels)) : 0;
    }
    // Seconds.
    float length() const {
        return frequency > 0 ? static_cast<float>(samples()) / static_cast<float>(frequency) : 0.0f;
    }

    // A clip made in code; throws std::invalid_argument for a bad rate, channel count or size.
    static std::shared_ptr<AudioClip> Create(std::string name, int channels, int frequency,
                                             std::vector<float> data);
    // Decodes a WAV image to float at `targetFrequency`, keeping mono as mono and folding more than
    // two channels to stereo. Throws ContentError naming `where` and the reason.
    static std::shared_ptr<AudioClip> DecodeWav(const void* bytes, size_t size, std::string name,
                                                const std::string& where, int targetFrequency);
    static std::shared_ptr<AudioClip> LoadWav(const std::filesystem::path& file, int targetFrequency);
    // Starts decoding the WAV `file` as the ".wav" loader would, on whatever thread `post` runs
    // the work (the engine's job pool): a long clip that a scene starts playing (the music)
    // is then ready by the time the scene asks for it. The loader takes the decoded clip instead
    // of decoding again, waiting while the decode runs; a decode not started yet when the clip is
    // loaded is dropped and the loader decodes the file itself, as it does when this one failed.
    static void DecodeAhead(const std::filesystem::path& file,
                            const std::function<void(std::function<void()>)>& post);
};

}  // namespace engine
