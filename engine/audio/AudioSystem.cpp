/*
 * Connects the audio sources of a world to a mixer and to the device that draws sound from it. The
 * choice between real and null device is a process-wide flag, so a system created later starts
 * with the one last asked for. Sources register themselves when they first need a voice and must
 * be removed before they die, because the list holds plain pointers.
 */
#include "engine/audio/AudioSystem.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/audio/SdlAudioDevice.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

bool g_useRealDevice = false;

}  // namespace

AudioSystem::AudioSystem() : mixer_(std::make_unique<AudioMixer>()) { SwitchDevice(g_useRealDevice); }

AudioSystem::~AudioSystem() { device_.reset(); }

AudioSystem* AudioSystem::Find() {
    return World::HasCurrent() ? World::Current().FindSystem<AudioSystem>() : nullptr;
}

void AudioSystem::UseDevice(bool real) {
    g_useRealDevice = real;
    if (AudioSystem* s = Find()) s->SwitchDevice(real);
}

void AudioSystem::SwitchDevice(bool real) {
    if (device_ && device_->IsReal() == real) return;
    if (real) {
        std::string error;
        if (auto d = SdlAudioDevice::Open(*mixer_, error)) {
            device_.reset();
            device_ = std::move(d);
            return;
        }
        Log::Warning("Audio: no sound device (" + error + "); playing silently");
        // A failed open keeps the device already in use. During construction there is none yet, so
        // the null device is made below.
        if (device_) return;
    }
    device_ = std::make_unique<NullAudioDevice>(*mixer_);
}

NullAudioDevice* AudioSystem::nullDevice() { return dynamic_cast<NullAudioDevice*>(device_.get()); }

void AudioSystem::SetGroupVolume(std::string_view group, float volume) {
    int g = mixer_->FindGroup(group);
    if (g < 0) {
        Log::Warning("Audio: no output group '" + std::string(group) + "'");
        return;
    }
    mixer_->SetGroupVolume(g, volume);
}

float AudioSystem::GroupVolume(std::string_view group) const {
    int g = mixer_->FindGroup(group);
    return g < 0 ? 0.0f : mixer_->GroupVolume(g);
}

void AudioSystem::AudioUpdate(float unscaledDt) {
    // Fields go first, so that the null device mixes this frame with this frame's values. Listed
    // sources have their system set already, so Sync adds nothing to the list during the loop.
    for (AudioSource* s : sources_) s->Sync();
    device_->Advance(unscaledDt);
}

void AudioSystem::Add(AudioSource* s) {
    if (std::find(sources_.begin(), sources_.end(), s) == sources_.end()) sources_.push_back(s);
}

void AudioSystem::Remove(AudioSource* s) { std::erase(sources_, s); }

}  // namespace engine
