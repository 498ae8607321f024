#pragma once
// Our mixer: voices (a clip at a position with volume, pitch, mute, loop and pause), one-shot
// voices that belong to an owner voice and free themselves at their end, output groups, and the
// listener's global pause and volume. It mixes float stereo; the sum passes a soft limiter so
// that many loud voices never wrap or clip hard.
//
// Every public call takes the mixer's lock: the SDL device mixes from its callback thread
// while the main thread plays and stops voices. The null device calls Mix on the main thread.
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixerGroup.h"

namespace engine {

using VoiceId = std::uint32_t;  // 0 is no voice

struct VoiceSettings {
    float volume = 1;   // 0..1
    float pitch = 1;    // playback-rate factor; 0 holds the position, below 0 is taken as 0
    bool mute = false;  // a muted voice stays silent but keeps advancing
    bool loop = false;
    bool ignoreListenerPause = false;
    int group = 0;  // index into the groups; an unknown index is Master
};

class AudioMixer {
public:
    static constexpr int kDefaultFrequency = 44100;
    static constexpr int kChannels = 2;
    // Group indices of the groups every mixer starts with.
    static constexpr int kMaster = 0, kBgm = 1, kSe = 2, kVoice = 3;

    explicit AudioMixer(int frequency = kDefaultFrequency);
    int frequency() const { return frequency_; }

    // Groups. AddGroup returns the index of the group with that name, creating it under `parent`.
    int AddGroup(const std::string& name, int parent = kMaster);
    int FindGroup(std::string_view name) const;  // -1 when there is none
    void SetGroupVolume(int group, float volume);
    float GroupVolume(int group) const;
    std::vector<AudioMixerGroup> Groups() const;

    void SetListenerPause(bool paused);
    bool listenerPause() const;
    void SetListenerVolume(float volume);
    float listenerVolume() const;

    // Voices.
    VoiceId CreateVoice(const VoiceSettings& settings = {});
    void DestroyVoice(VoiceId v);  // with its one-shots
    void Configure(VoiceId v, const VoiceSettings& settings);
    // Starts `clip` at `startFrame` (clamped into the clip), clearing any pause.
    void Play(VoiceId v, std::shared_ptr<const AudioClip> clip, double startFrame = 0);
    void Stop(VoiceId v);                    // with its one-shots; the position goes back to 0
    void SetPaused(VoiceId v, bool paused);  // with its one-shots
    void Seek(VoiceId v, double frame);
    // A voice that plays `clip` once with the owner's settings times `volumeScale`, then frees itself.
    VoiceId PlayOneShot(VoiceId owner, std::shared_ptr<const AudioClip> clip, float volumeScale = 1);

    bool IsPlaying(VoiceId v) const;  // started, not finished or stopped (pause does not end it)
    bool IsPaused(VoiceId v) const;
    bool HasOneShots(VoiceId v) const;  // any one-shot of this owner still sounding
    double Position(VoiceId v) const;   // frames into the clip
    int VoiceCount() const;

    // Mixes `frames` interleaved stereo frames into `out` (overwriting it) and advances every
    // voice that is not paused.
    void Mix(float* out, int frames);

    // The limiter on the summed signal: identity up to the knee, then a smooth curve below 1.
    static float Limit(float x);

private:
    struct Voice {
        VoiceId id = 0;
        VoiceId owner = 0;  // set for one-shots
        float oneShotScale = 1;
        VoiceSettings settings;
        std::shared_ptr<const AudioClip> clip;
        double position = 0;
        bool playing = false;
        bool paused = false;
    };
    Voice* FindLocked(VoiceId v);
    const Voice* FindLocked(VoiceId v) const;
    float GroupGainLocked(int group) const;
    void MixVoice(const Voice& settingsFrom, Voice& v, float gain, float* out, int frames);

    int frequency_;
    mutable std::mutex mutex_;
    std::vector<Voice> voices_;  // by ascending id, so every mix adds them in the same order
    std::vector<AudioMixerGroup> groups_;
    VoiceId nextId_ = 1;
    bool listenerPause_ = false;
    float listenerVolume_ = 1;
};

}  // namespace engine
