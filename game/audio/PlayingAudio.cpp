/*
 * Wraps one player component and tolerates its having been destroyed elsewhere. An entry that
 * ended goes through PlayCallBack; one cut short goes through StopDestroy, which never runs the
 * callback.
 */
#include "game/audio/PlayingAudio.h"

#include "engine/core/World.h"

PlayingAudio::PlayingAudio(std::string name_, engine::AudioSource* source, Action callBack_, float volume)
    : name(std::move(name_)),
      audioSource(source),
      callBack(ActionExtensions::OrEmpty(std::move(callBack_))),
      uniqueVolume(volume) {}

bool PlayingAudio::IsPlaying() const { return audioSource && audioSource->isPlaying(); }

void PlayingAudio::PlayCallBack() {
    // The callback may start or stop other sounds; keep our own copy while it runs.
    Action call = callBack;
    call();
    if (audioSource) engine::Destroy(audioSource.get());
}

void PlayingAudio::Stop() {
    if (audioSource) audioSource->Stop();
}

void PlayingAudio::StopDestroy() {
    if (!audioSource) return;
    audioSource->Stop();
    engine::Destroy(audioSource.get());
}

void PlayingAudio::ChangeVolume(float volume) {
    // Computed from the start volume each time, so repeated changes do not add up: 0.5 at channel
    // volume 0.4 gives 0.2.
    if (audioSource) audioSource->volume = uniqueVolume * volume;
}

void PlayingAudio::ChangeMute(bool mute) {
    if (audioSource) audioSource->mute = mute;
}
