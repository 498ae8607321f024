/*
 * Plays sound for a component through one voice in the mixer. The voice and the link to the audio
 * system are made on first need by Voice(); until then Mixer() is null and Stop, Pause and UnPause
 * leave the mixer alone. Sync copies the fields to the voice, and both play calls run it first so
 * that a sound starts with current settings. A position set while nothing plays waits in
 * startFrame_ until the next Play uses it or Stop clears it.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"

namespace engine {

// These strings are the keys that content files use for the component's fields, and a key not
// listed here fails the load.
RADISH_COMPONENT(AudioSource, Component) {
    t.Field("clip", &AudioSource::clip)
        .Field("volume", &AudioSource::volume)
        .Field("pitch", &AudioSource::pitch)
        .Field("mute", &AudioSource::mute)
        .Field("loop", &AudioSource::loop)
        .Field("playOnAwake", &AudioSource::playOnAwake)
        .Field("ignoreListenerPause", &AudioSource::ignoreListenerPause)
        .Field("outputAudioMixerGroup", &AudioSource::outputAudioMixerGroup)
        .Method("Play", &AudioSource::Play)
        .Method("Stop", &AudioSource::Stop)
        .Method("Pause", &AudioSource::Pause)
        .Method("UnPause", &AudioSource::UnPause);
}

AudioMixer* AudioSource::Mixer() const { return system_ ? &system_->mixer() : nullptr; }

VoiceId AudioSource::Voice() {
    if (!system_) {
        system_ = &AudioSystem::Get();
        system_->Add(this);
    }
    if (!voice_) voice_ = system_->mixer().CreateVoice();
    return voice_;
}

void AudioSource::Sync() {
    VoiceId v = Voice();
    AudioMixer& m = system_->mixer();
    // The name is looked up only when it differs from the last one resolved, so an unknown group
    // logs one warning instead of one per frame.
    if (outputAudioMixerGroup != groupName_) {
        groupName_ = outputAudioMixerGroup;
        groupIndex_ = groupName_.empty() ? AudioMixer::kMaster : m.FindGroup(groupName_);
        if (groupIndex_ < 0) {
            Log::Warning("AudioSource on " + gameObject()->Path() + ": no output group '" + groupName_ +
                         "'; using Master");
            groupIndex_ = AudioMixer::kMaster;
        }
    }
    VoiceSettings s;
    s.volume = volume;
    s.pitch = pitch;
    s.mute = mute;
    s.loop = loop;
    s.ignoreListenerPause = ignoreListenerPause;
    s.group = groupIndex_;
    m.Configure(v, s);
    // The field now holds another clip than the voice was started with, so the old sound ends
    // here. The new clip stays silent until Play.
    if (playing_ != clip && playing_) {
        if (m.IsPlaying(v)) m.Stop(v);
        playing_.reset();
    }
}

void AudioSource::Play() {
    if (!isActiveAndEnabled()) {
        Log::Warning("AudioSource on " + gameObject()->Path() + ": cannot play while disabled");
        return;
    }
    Sync();
    AudioMixer& m = *Mixer();
    bool wasActive = m.IsPlaying(voice_);
    // A voice still running, even a paused one, restarts at 0. A stopped one starts where SetTime
    // left it, and that position is used once.
    double start = wasActive ? 0 : startFrame_;
    startFrame_ = 0;
    playing_ = clip;
    if (clip)
        m.Play(voice_, clip, start);  // one-shots already sounding go on
    else
        m.Stop(voice_);
}

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> oneShot, float volumeScale) {
    if (!oneShot) return;
    if (!isActiveAndEnabled()) {
        Log::Warning("AudioSource on " + gameObject()->Path() + ": cannot play while disabled");
        return;
    }
    Sync();
    Mixer()->PlayOneShot(voice_, std::move(oneShot), volumeScale);
}

void AudioSource::Stop() {
    startFrame_ = 0;
    if (AudioMixer* m = Mixer(); m && voice_) m->Stop(voice_);
}

void AudioSource::Pause() {
    if (AudioMixer* m = Mixer(); m && voice_) m->SetPaused(voice_, true);
}

void AudioSource::UnPause() {
    if (AudioMixer* m = Mixer(); m && voice_) m->SetPaused(voice_, false);
}

bool AudioSource::isPlaying() const {
    AudioMixer* m = Mixer();
    if (!m || !voice_) return false;
    return (m->IsPlaying(voice_) && !m->IsPaused(voice_)) || (m->HasOneShots(voice_) && !m->IsPaused(voice_));
}

float AudioSource::time() const {
    AudioMixer* m = Mixer();
    const AudioClip* c = playing_ ? playing_.get() : clip.get();
    if (!c || c->frequency <= 0) return 0;
    double frame = m && voice_ && m->IsPlaying(voice_) ? m->Position(voice_) : startFrame_;
    return static_cast<float>(frame / c->frequency);
}

void AudioSource::SetTime(float seconds) {
    const AudioClip* c = playing_ ? playing_.get() : clip.get();
    if (!c || c->samples() == 0) return;
    // Keeps the position on a real frame: 10 s into a clip of 44100 samples at 44100 Hz gives
    // 441000, clamped to 44099. NaN and infinity give 0.
    double frame = std::isfinite(seconds)
                       ? std::clamp(static_cast<double>(seconds) * c->frequency, 0.0, c->samples() - 1.0)
                       : 0;
    VoiceId v = Voice();
    if (Mixer()->IsPlaying(v))
        Mixer()->Seek(v, frame);
    else
        startFrame_ = frame;
}

void AudioSource::Awake() { Voice(); }

void AudioSource::OnEnable() {
    if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::OnDestroy() {
    // Find never creates a system, and the comparison keeps system_ from being used unless it is
    // still the current world's.
    if (system_ && AudioSystem::Find() == system_) {
        system_->Remove(this);
        system_->mixer().DestroyVoice(voice_);
    }
    system_ = nullptr;
    voice_ = 0;
}

}  // namespace engine
