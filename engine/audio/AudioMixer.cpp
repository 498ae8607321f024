/*
 * Mixes all voices into interleaved stereo floats, with a tree of volume groups and a global
 * listener pause and volume. A voice made by CreateVoice is configured and played by its id;
 * PlayOneShot adds short-lived voices that borrow their owner's settings and vanish when finished.
 * Mix adds up each audible voice through MixVoice, then limits the sum. The public calls that
 * touch groups or voices take the one mutex, so they may come from a thread other than the one
 * mixing; the "Locked" helpers expect it to be held already.
 */
#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace engine {
namespace {

constexpr float kKnee = 0.8f;

// NaN and both infinities become 0, so a bad volume silences instead of spreading through the mix;
// 1.5 becomes 1.
float Clamp01(float v) { return std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 0.0f; }

}  // namespace

AudioMixer::AudioMixer(int frequency) : frequency_(frequency) {
    if (frequency <= 0) throw std::invalid_argument("AudioMixer: frequency must be positive");
    // Master comes first, and its parent of -1 is what ends the walk in GroupGainLocked.
    groups_.push_back({"Master", -1, 1});
    groups_.push_back({"BGM", kMaster, 1});
    groups_.push_back({"SE", kMaster, 1});
    groups_.push_back({"Voice", kMaster, 1});
}

// ---------------------------------------------------------------- groups and listener

int AudioMixer::AddGroup(const std::string& name, int parent) {
    std::lock_guard lock(mutex_);
    // Adding a name that exists returns its index and ignores `parent`, so the group keeps its
    // place and volume.
    for (size_t i = 0; i < groups_.size(); ++i)
        if (groups_[i].name == name) return static_cast<int>(i);
    // Checked before the new group is appended, so a group can't be its own parent and parents
    // keep lower indices than their children.
    if (parent < 0 || parent >= static_cast<int>(groups_.size())) parent = kMaster;
    groups_.push_back({name, parent, 1});
    return static_cast<int>(groups_.size()) - 1;
}

int AudioMixer::FindGroup(std::string_view name) const {
    std::lock_guard lock(mutex_);
    for (size_t i = 0; i < groups_.size(); ++i)
        if (groups_[i].name == name) return static_cast<int>(i);
    return -1;
}

void AudioMixer::SetGroupVolume(int group, float volume) {
    std::lock_guard lock(mutex_);
    if (group >= 0 && group < static_cast<int>(groups_.size()))
        groups_[static_cast<size_t>(group)].volume = Clamp01(volume);
}

float AudioMixer::GroupVolume(int group) const {
    std::lock_guard lock(mutex_);
    return group >= 0 && group < static_cast<int>(groups_.size()) ? groups_[static_cast<size_t>(group)].volume
                                                                  : 0.0f;
}

std::vector<AudioMixerGroup> AudioMixer::Groups() const {
    std::lock_guard lock(mutex_);
    return groups_;
}

// Multiplies the volumes from the group up to Master: SE at 0.5 under Master at 0.8 gives 0.4. An
// unknown index counts as Master here, while GroupVolume reports 0 for it.
float AudioMixer::GroupGainLocked(int group) const {
    if (group < 0 || group >= static_cast<int>(groups_.size())) group = kMaster;
    float gain = 1;
    // Parents always have lower indices, so this walk ends at Master.
    for (int g = group; g >= 0; g = groups_[static_cast<size_t>(g)].parent)
        gain *= groups_[static_cast<size_t>(g)].volume;
    return gain;
}

void AudioMixer::SetListenerPause(bool paused) {
    std::lock_guard lock(mutex_);
    listenerPause_ = paused;
}

bool AudioMixer::listenerPause() const {
    std::lock_guard lock(mutex_);
    return listenerPause_;
}

void AudioMixer::SetListenerVolume(float volume) {
    std::lock_guard lock(mutex_);
    listenerVolume_ = Clamp01(volume);
}

float AudioMixer::listenerVolume() const {
    std::lock_guard lock(mutex_);
    return listenerVolume_;
}

// ---------------------------------------------------------------- voices

AudioMixer::Voice* AudioMixer::FindLocked(VoiceId v) {
    // The binary search relies on voices_ being sorted by id. That holds because ids only grow,
    // new voices go at the back and erasing keeps the order. The pointer is good only until
    // voices_ is next changed.
    auto it = std::lower_bound(voices_.begin(), voices_.end(), v,
                               [](const Voice& a, VoiceId id) { return a.id < id; });
    return it != voices_.end() && it->id == v ? &*it : nullptr;
}

const AudioMixer::Voice* AudioMixer::FindLocked(VoiceId v) const {
    return const_cast<AudioMixer*>(this)->FindLocked(v);
}

VoiceId AudioMixer::CreateVoice(const VoiceSettings& settings) {
    std::lock_guard lock(mutex_);
    Voice voice;
    // The id is taken and the voice appended under the same lock; otherwise two threads could
    // append out of order and break FindLocked.
    voice.id = nextId_++;
    voice.settings = settings;
    voices_.push_back(std::move(voice));
    return voices_.back().id;
}

void AudioMixer::DestroyVoice(VoiceId v) {
    std::lock_guard lock(mutex_);
    std::erase_if(voices_, [v](const Voice& x) { return x.id == v || x.owner == v; });
}

void AudioMixer::Configure(VoiceId v, const VoiceSettings& settings) {
    std::lock_guard lock(mutex_);
    if (Voice* x = FindLocked(v)) x->settings = settings;
}

void AudioMixer::Play(VoiceId v, std::shared_ptr<const AudioClip> clip, double startFrame) {
    std::lock_guard lock(mutex_);
    Voice* x = FindLocked(v);
    if (!x) return;
    x->clip = std::move(clip);
    x->paused = false;
    // A null clip leaves the voice stopped at position 0.
    x->playing = x->clip != nullptr;
    double end = x->clip ? x->clip->samples() : 0;
    // A start outside the clip begins at frame 0: with 100 frames, both 100 and -5 start from the
    // beginning.
    x->position = std::isfinite(startFrame) && startFrame > 0 && startFrame < end ? startFrame : 0;
}

void AudioMixer::Stop(VoiceId v) {
    std::lock_guard lock(mutex_);
    // Ordinary voices have owner 0, so the test on v keeps Stop(0) from erasing them. The erase
    // comes before the lookup because it moves voices and would spoil the pointer.
    std::erase_if(voices_, [v](const Voice& x) { return x.owner == v && v != 0; });
    if (Voice* x = FindLocked(v)) {
        x->playing = false;
        x->paused = false;
        x->position = 0;
    }
}

void AudioMixer::SetPaused(VoiceId v, bool paused) {
    std::lock_guard lock(mutex_);
    for (auto& x : voices_)
        if (x.id == v || (v != 0 && x.owner == v)) x.paused = paused;
}

void AudioMixer::Seek(VoiceId v, double frame) {
    std::lock_guard lock(mutex_);
    Voice* x = FindLocked(v);
    if (!x || !x->clip) return;
    double end = x->clip->samples();
    // Unlike Play, a seek past the end goes to the last frame: 250 in a clip of 100 frames gives
    // 99. The inner max keeps the range valid for an empty clip.
    x->position = std::isfinite(frame) ? std::clamp(frame, 0.0, std::max(0.0, end - 1)) : 0;
}

VoiceId AudioMixer::PlayOneShot(VoiceId owner, std::shared_ptr<const AudioClip> clip, float volumeScale) {
    std::lock_guard lock(mutex_);
    const Voice* o = FindLocked(owner);
    if (!o || !clip) return 0;
    Voice voice;
    voice.id = nextId_++;
    voice.owner = owner;
    // May be above 1, since only the limiter bounds the mix; negative or non-finite scales become
    // 0.
    voice.oneShotScale = std::isfinite(volumeScale) ? std::max(0.0f, volumeScale) : 0.0f;
    voice.clip = std::move(clip);
    voice.playing = true;
    voices_.push_back(std::move(voice));
    return voices_.back().id;
}

bool AudioMixer::IsPlaying(VoiceId v) const {
    std::lock_guard lock(mutex_);
    const Voice* x = FindLocked(v);
    // Stays true while the voice is paused, and does not count its one-shots, which HasOneShots
    // reports.
    return x && x->playing;
}

bool AudioMixer::IsPaused(VoiceId v) const {
    std::lock_guard lock(mutex_);
    const Voice* x = FindLocked(v);
    return x && x->paused;
}

bool AudioMixer::HasOneShots(VoiceId v) const {
    std::lock_guard lock(mutex_);
    return v != 0 &&
           std::any_of(voices_.begin(), voices_.end(), [v](const Voice& x) { return x.owner == v; });
}

double AudioMixer::Position(VoiceId v) const {
    std::lock_guard lock(mutex_);
    const Voice* x = FindLocked(v);
    return x ? x->position : 0;
}

int AudioMixer::VoiceCount() const {
    std::lock_guard lock(mutex_);
    return static_cast<int>(voices_.size());
}

// ---------------------------------------------------------------- mixing

float AudioMixer::Limit(float x) {
    // Leaves samples up to the knee untouched and bends louder ones towards 1. An input of 1.0
    // gives t = 0.2 / 0.2 = 1 and so 0.8 + 0.2 * 1 / 2 = 0.9.
    float a = std::fabs(x);
    if (a <= kKnee) return x;
    // t / (1 + t) keeps the slope continuous at the knee and approaches 1 from below.
    float t = (a - kKnee) / (1 - kKnee);
    // An infinite t would make t / (1 + t) NaN, so non-finite input gives full scale instead.
    float y = std::isfinite(t) ? kKnee + (1 - kKnee) * t / (1 + t) : 1.0f;
    return x < 0 ? -y : y;
}

// Adds `frames` frames of v to `out`, with loop and pitch read from `from`: the voice itself, or
// its owner for a one-shot. The caller must have checked that v has a clip.
void AudioMixer::MixVoice(const Voice& from, Voice& v, float gain, float* out, int frames) {
    const AudioClip& clip = *v.clip;
    const size_t n = static_cast<size_t>(clip.samples());
    const size_t ch = static_cast<size_t>(clip.channels);
    // One-shots ignore the owner's loop setting; otherwise they would not end and be erased.
    const bool loop = from.settings.loop && v.owner == 0;
    // Clip frames per output frame: a 22050 Hz clip at pitch 1 in a 44100 Hz mixer steps 0.5. A
    // negative pitch counts as 0, which holds the position.
    const double step = std::max(0.0f, from.settings.pitch) * clip.frequency / frequency_;
    const float* d = clip.data.data();
    double pos = v.position;
    for (int i = 0; i < frames; ++i) {
        if (pos >= static_cast<double>(n)) {
            if (!loop || n == 0) break;
            // fmod rather than one subtraction, as a step may be longer than the whole clip.
            pos = std::fmod(pos, static_cast<double>(n));
        }
        size_t i0 = static_cast<size_t>(pos);
        float frac = static_cast<float>(pos - static_cast<double>(i0));
        size_t i1 = i0 + 1;
        bool has1 = i1 < n;
        if (!has1 && loop) i1 = 0, has1 = true;  // interpolate across the loop point
        // In mono, ch - 1 is 0, so left and right read the same sample. In stereo it picks the
        // right one.
        float l0 = d[i0 * ch], r0 = d[i0 * ch + ch - 1];
        float l1 = has1 ? d[i1 * ch] : 0.0f, r1 = has1 ? d[i1 * ch + ch - 1] : 0.0f;
        out[2 * i] += gain * (l0 + (l1 - l0) * frac);
        out[2 * i + 1] += gain * (r0 + (r1 - r0) * frac);
        pos += step;
    }
    // Settles the end now, so a voice that used its last frame in this block stops reporting as
    // playing without waiting for the next Mix.
    if (pos >= static_cast<double>(n)) {
        if (loop && n > 0) {
            pos = std::fmod(pos, static_cast<double>(n));
        } else {
            v.playing = false;
            pos = 0;
        }
    }
    v.position = pos;
}

void AudioMixer::Mix(float* out, int frames) {
    std::lock_guard lock(mutex_);
    // Cleared first because MixVoice adds to what is there.
    std::fill(out, out + static_cast<size_t>(frames) * kChannels, 0.0f);
    for (auto& v : voices_) {
        if (!v.playing || v.paused || !v.clip) continue;
        const Voice* from = v.owner ? FindLocked(v.owner) : &v;
        if (!from) {
            v.playing = false;
            continue;
        }
        // Skipped voices keep their position and go on from there once the pause is lifted.
        if (listenerPause_ && !from->settings.ignoreListenerPause) continue;
        // A muted voice is still mixed, at gain 0, so its position moves on and unmuting joins it
        // mid-sound.
        float gain = from->settings.mute ? 0.0f
                                         : Clamp01(from->settings.volume) * v.oneShotScale *
                                               GroupGainLocked(from->settings.group) * listenerVolume_;
        MixVoice(*from, v, gain, out, frames);
    }
    // Erased only after the loop, which holds pointers and references into voices_. Finished
    // ordinary voices stay, so their ids can be played again.
    std::erase_if(voices_, [](const Voice& v) { return v.owner != 0 && !v.playing; });
    for (size_t i = 0; i < static_cast<size_t>(frames) * kChannels; ++i) out[i] = Limit(out[i]);
}

}  // namespace engine
