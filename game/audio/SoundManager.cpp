/*
 * Plays music, effects, looped effects and voices on AudioSource components added to the manager's
 * own object. Effects and voices go through Play, which appends an entry to the channel's list;
 * LateUpdate takes out the ended ones and runs their callbacks. A player's volume is its start
 * volume times the channel volume, times a factor during fades, and changes are recomputed from
 * those parts. Music has a single player, made on first use, and bgmFilePath keeps a repeated
 * request from restarting it. Clips are cached by path.
 */
#include "game/audio/SoundManager.h"

#include <algorithm>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/host/JobPool.h"
#include "game/data/MelvraStorageManager.h"
#include "util/TimedCalls.h"

namespace {

constexpr auto Settings = MelvraStorageFilename::Settings_Data;

// Both curves take t from 0 to 1. At t = 0.5 a fade in has reached 0.25, while a fade out is still
// at 0.75.
float FadeInCurve(float t) { return t * t; }
float FadeOutCurve(float t) { return 1 - t * t; }

const std::string& FolderOf(SoundType type) {
    switch (type) {
        case SoundType::BGM:
            return SoundManager::BGMFolder;
        case SoundType::Voice:
            return SoundManager::VoiceFolder;
        default:
            return SoundManager::SEFolder;
    }
}

// The music is the longest clip and the title starts it: at the first start it is decoded on a
// helper thread while the scenes load, not on the title's first frame.
void DecodeMainBGMAhead() {
    static bool asked = false;
    // Without helper threads nothing is posted, and the clip is loaded when first played. Once a
    // decode was asked for, later managers skip it.
    if (asked || engine::JobPool::Shared().helpers() == 0) return;
    asked = true;
    if (auto file = engine::Resources::Resolve(typeid(engine::AudioClip), SoundManager::MainBGM))
        engine::AudioClip::DecodeAhead(
            *file, [](std::function<void()> job) { engine::JobPool::Shared().Post(std::move(job)); });
}

}  // namespace

void SoundManager::Awake() {
    if (CheckInstance()) return;
    // The field's present value, which the scene may have set, is the default when nothing is
    // stored.
    enabledBGM = MelvraStorageManager::LoadOrDefault(Settings, EnabledBGMTag, enabledBGM);
    enabledSE = MelvraStorageManager::LoadOrDefault(Settings, EnabledSETag, enabledSE);
    enabledVoice = MelvraStorageManager::LoadOrDefault(Settings, EnabledVoiceTag, enabledVoice);
    // A stored volume is a slider's value: held to 0-1.
    for (auto [tag, volume] : {std::pair{&VolumeBGMTag, &bgmVolume}, std::pair{&VolumeSETag, &seVolume},
                               std::pair{&VolumeVoiceTag, &voiceVolume}})
        *volume = std::clamp(MelvraStorageManager::LoadOrDefault(Settings, *tag, *volume), 0.0f, 1.0f);
    DecodeMainBGMAhead();
}

void SoundManager::OnDestroy() { SceneSingleton<SoundManager>::OnDestroy(); }

// ---- Clips ----

SoundManager::Clip SoundManager::LoadAudioClip(std::string filePath, SoundType type) {
    // A bare name gets its channel's folder, while a path with a slash is used as it stands. The
    // cache key is the full path, so both spellings share one clip.
    if (filePath.find('/') == std::string::npos) filePath = FolderOf(type) + filePath;
    if (auto it = audioClipDict.find(filePath); it != audioClipDict.end()) return it->second;
    Clip clip = engine::Resources::Load<engine::AudioClip>(filePath);
    // Whatever the load returned is kept, an empty clip included, so a path that found nothing is
    // not looked up again.
    audioClipDict.emplace(filePath, clip);
    return clip;
}

// ---- Effects and voices ----

void SoundManager::PlayEffect(const std::string& filePath, int maxCount) {
    if (SoundManager* sound = Instance()) sound->PlaySE(filePath, maxCount, 1, 1);
}

void SoundManager::PlaySE(const std::string& filePath, int maxCount, float volume, float pitch) {
    PlaySE(LoadAudioClip(filePath, SoundType::SE), maxCount, volume, pitch);
}

void SoundManager::PlaySE(const Clip& clip, int maxCount, float volume, float pitch) {
    if (clip) PlaySEClip(clip, ActionExtensions::EmptyAction(), maxCount, volume, pitch);
}

void SoundManager::PlaySEPath(const std::string& filePath, Action callBack, int maxCount, float volume) {
    PlaySEClip(LoadAudioClip(filePath, SoundType::SE), std::move(callBack), maxCount, volume, 1);
}

void SoundManager::PlaySEClip(const Clip& clip, Action callBack, int maxCount, float volume, float pitch) {
    // An effect that cannot start is dropped together with its callback; PlayVoiceClip calls its
    // callback instead.
    if (!clip || isPausing) return;
    Play(clip, maxCount, volume, pitch, std::move(callBack), seSourceList, seVolume, enabledSE,
         defaultSEAudioMixer);
}

void SoundManager::PlayVoice(const std::string& filePath, int maxCount, float volume, float pitch) {
    PlayVoice(LoadAudioClip(filePath, SoundType::Voice), maxCount, volume, pitch);
}

void SoundManager::PlayVoice(const Clip& clip, int maxCount, float volume, float pitch) {
    if (clip) PlayVoiceClip(clip, ActionExtensions::EmptyAction(), maxCount, volume, pitch);
}

void SoundManager::PlayVoicePath(const std::string& filePath, Action callBack, int maxCount, float volume) {
    PlayVoiceClip(LoadAudioClip(filePath, SoundType::Voice), std::move(callBack), maxCount, volume, 1);
}

void SoundManager::PlayVoiceClip(const Clip& clip, Action callBack, int maxCount, float volume, float pitch) {
    // Replaced here already, because the early exit below calls it directly.
    callBack = ActionExtensions::OrEmpty(std::move(callBack));
    if (!clip || isPausing) {
        // Whoever waits for the voice (a dialogue, a sequence) goes on as if it had ended.
        callBack();
        return;
    }
    Play(clip, maxCount, volume, pitch, std::move(callBack), voiceSourceList, voiceVolume, enabledVoice,
         defaultVoiceAudioMixer);
}

void SoundManager::Play(const Clip& clip, int maxCount, float volume, float pitch, Action callBack,
                        std::list<PlayingAudio>& list, float channelVolume, bool enabled,
                        const std::string& group) {
    const std::string& name = clip->name;
    // Zero or a negative limit skips the count, so copies pile up freely.
    if (maxCount > 0) {
        int count = 0;
        for (PlayingAudio& a : list) {
            if (a.Name() != name) continue;
            // With maxCount 2, the first match brings the count to 1 and the loop goes on; the
            // second brings it to 2 and leads to the restart.
            if (++count < maxCount) continue;
            // At the limit: the oldest copy starts over, keeping its volume, pitch and callback.
            for (PlayingAudio& oldest : list) {
                // New entries go to the back of the list, so the first match is the oldest. A
                // restart does not move it.
                if (oldest.Name() != name) continue;
                if (engine::AudioSource* s = oldest.audioSource.get()) {
                    s->Stop();
                    s->Play();
                }
                break;
            }
            // Listeners hear of a restart as of a new sound, though the callback passed with this
            // request is discarded.
            Started(name);
            return;
        }
    }
    engine::AudioSource* player = CreatePlayer();
    player->Stop();
    player->clip = clip;
    // Channel 0.5 and volume 0.8 give 0.4. The list entry keeps the 0.8, so that a later channel
    // change can scale it anew.
    player->volume = channelVolume * volume;
    player->pitch = pitch;
    // A switched-off channel still plays, only muted, so callbacks come at their usual time and
    // switching it on reveals sounds already running.
    player->mute = !enabled;
    player->outputAudioMixerGroup = group;
    player->Play();
    list.emplace_back(name, player, std::move(callBack), volume);
    Started(name);
}

// Reached for effects and voices, restarts included, but not for looped effects or music.
void SoundManager::Started(const std::string& name) {
    engine::Log::Debug("sound plays " + name);
    onPlay.Invoke(name);
}

engine::AudioSource* SoundManager::CreatePlayer() {
    auto* player = gameObject()->AddComponent<engine::AudioSource>();
    // The manager starts and stops its players itself, also when its object is re-enabled.
    player->playOnAwake = false;
    return player;
}

// One loop per path: asking again returns the running player and ignores the new volume and pitch.
// The manager keeps ownership, and StopSELoop destroys the player.
engine::AudioSource* SoundManager::PlaySELoop(const std::string& filePath, float volume, float pitch) {
    if (auto it = seLoopSourceDic.find(filePath); it != seLoopSourceDic.end())
        return it->second.audioSource.get();
    Clip clip = LoadAudioClip(filePath, SoundType::SE);
    if (!clip) return nullptr;
    engine::AudioSource* player = CreatePlayer();
    player->clip = clip;
    player->volume = seVolume * volume;
    player->pitch = pitch;
    player->mute = !enabledSE;
    player->loop = true;
    player->outputAudioMixerGroup = defaultSEAudioMixer;
    player->Play();
    seLoopSourceDic.emplace(filePath,
                            PlayingAudio(clip->name, player, ActionExtensions::EmptyAction(), volume));
    return player;
}

void SoundManager::Collect(std::list<PlayingAudio>& list) {
    // Newest first. The ended entries leave the list before any callback runs, so a callback
    // that starts or stops sounds sees a consistent list.
    std::list<PlayingAudio> ended;
    // `it` marks the place just behind the entry under test. A playing entry becomes the new mark;
    // a spliced one leaves the mark valid, since std::list keeps its other iterators, and
    // std::prev then finds the next older entry.
    for (auto it = list.end(); it != list.begin();) {
        auto entry = std::prev(it);
        if (entry->IsPlaying())
            it = entry;
        else
            ended.splice(ended.end(), list, entry);
    }
    // `ended` is local, so a callback that clears the channel's list cannot pull these entries
    // away from the loop.
    for (PlayingAudio& a : ended) a.PlayCallBack();
}

// Effects come first, so a voice stopped by an effect's callback is gone before voices are
// collected, and its own callback does not run. Loops are not collected; they leave through
// StopSELoop.
void SoundManager::LateUpdate() {
    Collect(seSourceList);
    Collect(voiceSourceList);
}

// ---- Music ----

void SoundManager::PlayBGM(const std::string& filePath, float volume, bool loop) {
    // Tests for containment, so a bare name also matches the full path of the track that is
    // already set.
    if (bgmFilePath.find(filePath) != std::string::npos) return;
    bgmFilePath = filePath;
    PlayBGM(LoadAudioClip(filePath, SoundType::BGM), volume, loop);
}

void SoundManager::PlayBGM(const Clip& clip, float volume, bool loop) {
    if (!bgmSource) bgmSource = CreatePlayer();
    engine::AudioSource& s = *bgmSource;
    // The same clip plays on, with its volume and loop setting untouched.
    if (s.clip == clip) return;
    // A position kept by PauseTimeBGM belongs to the previous track.
    pauseTime = 0;
    uniqueBGMVolume = volume;
    s.SetTime(0);
    s.Stop();
    s.clip = clip;
    s.loop = loop;
    s.volume = uniqueBGMVolume * bgmVolume;
    s.mute = !enabledBGM;
    s.outputAudioMixerGroup = defaultBGMAudioMixer;
    s.Play();
}

void SoundManager::ChangeFadeBGM(const std::string& filePath, float interval, float volume, bool loop) {
    if (bgmFilePath.find(filePath) != std::string::npos) return;
    // With no track set there is nothing to fade out, so the music starts at once at its full
    // volume.
    if (bgmFilePath.empty()) {
        PlayBGM(filePath, volume, loop);
        return;
    }
    float half = interval * 0.5f;
    // An interval of 2 gives 1 second out and 1 second in. The track changes in the callback, when
    // the volume has reached 0; until then bgmFilePath still names the old one.
    FadeOut(half, [this, filePath, volume, half] {
        PlayBGM(filePath, volume, true);
        FadeIn(half);
    });
}

void SoundManager::StopBGM() {
    if (!bgmSource) return;
    // The path and the clip both have to go: PlayBGM returns early on either match, so one left
    // behind would keep the same track from starting again.
    bgmFilePath.clear();
    bgmSource->Stop();
    bgmSource->clip.reset();
}

void SoundManager::PauseBGM() {
    if (bgmSource) bgmSource->Pause();
}

void SoundManager::UnPauseBGM() {
    if (bgmSource) bgmSource->UnPause();
}

void SoundManager::PauseTimeBGM() {
    if (!bgmSource) return;
    pauseTime = bgmSource->time();
    bgmSource->Pause();
}

void SoundManager::UnPauseTimeBGM() {
    if (!bgmSource) return;
    bgmSource->UnPause();
    // Goes back to the position kept by PauseTimeBGM, or to the start if PlayBGM changed the clip
    // in between.
    bgmSource->SetTime(pauseTime);
}

void SoundManager::ReplayBGM() {
    if (!bgmSource) return;
    bgmSource->Stop();
    bgmSource->Play();
}

// ---- Stopping ----

void SoundManager::StopSE() {
    // StopDestroy runs no callbacks, so code waiting for one of these effects is not told. The
    // same holds for StopVoice.
    for (PlayingAudio& a : seSourceList) a.StopDestroy();
    seSourceList.clear();
}

void SoundManager::StopVoice() {
    for (PlayingAudio& a : voiceSourceList) a.StopDestroy();
    voiceSourceList.clear();
}

void SoundManager::StopSELoop() {
    for (auto& [path, a] : seLoopSourceDic) a.StopDestroy();
    seLoopSourceDic.clear();
}

void SoundManager::StopSELoop(const std::string& filePath) {
    auto it = seLoopSourceDic.find(filePath);
    if (it == seLoopSourceDic.end()) return;
    it->second.StopDestroy();
    seLoopSourceDic.erase(it);
}

void SoundManager::StopAll() {
    StopBGM();
    StopSE();
    StopSELoop();
    StopVoice();
}

void SoundManager::StopAllFade(float interval) {
    // Sounds started during the fade are stopped along with the rest, since the lists are read
    // only when it ends.
    FadeOut(interval, [this] { StopAll(); });
}

// ---- Fades ----

void SoundManager::FadeIn(float duration, Action callback) {
    Fade(duration, FadeInCurve, std::move(callback));
}

void SoundManager::FadeOut(float duration, Action callback) {
    Fade(duration, FadeOutCurve, std::move(callback));
}

// Acts on all channels, so a music change also dips effects and voices. Each step starts from the
// stored volumes and not from the last result: factor 0.25, track volume 0.5 and channel 0.8 give
// 0.1. A sound started midway joins at the next step.
void SoundManager::Fade(float duration, float (*lerpToVolume)(float), Action callback) {
    TimedCalls::CallLerpSmooth(
        this, duration,
        [this, lerpToVolume](float t) {
            float f = lerpToVolume(t);
            if (bgmSource) bgmSource->volume = f * uniqueBGMVolume * bgmVolume;
            for (PlayingAudio& a : seSourceList) a.ChangeVolume(f * seVolume);
            for (auto& [path, a] : seLoopSourceDic) a.ChangeVolume(f * seVolume);
            for (PlayingAudio& a : voiceSourceList) a.ChangeVolume(f * voiceVolume);
        },
        std::move(callback));
}

// ---- Background ----

void SoundManager::OnApplicationPause(bool paused) {
    if (paused) {
        // Without a music player neither flag is set, so new effects and voices are still
        // accepted.
        if (!bgmSource) return;
        isPause = true;
        // Zeroed so that the music is silent when it resumes, until the fade in raises it.
        bgmSource->volume = 0;
        PauseBGM();
        // The two flags differ in length: isPause ends as soon as the application returns, while
        // isPausing goes on refusing new effects and voices until the wait below is over.
        isPausing = true;
    } else if (isPause) {
        isPause = false;
        TimedCalls::CallWaitForFrame(this, ResumeBlockFrames, [this] {
            isPausing = false;
            UnPauseBGM();
            FadeIn(1);
        });
    }
}

// ---- Volumes and switches ----

float SoundManager::GetVolume(SoundType type) const {
    switch (type) {
        case SoundType::BGM:
            return bgmVolume;
        case SoundType::SE:
            return seVolume;
        case SoundType::Voice:
            return voiceVolume;
    }
    // Reached only by a value that is not one of the listed sound types.
    return 0;
}

bool SoundManager::IsEnabled(SoundType type) const {
    switch (type) {
        case SoundType::BGM:
            return enabledBGM;
        case SoundType::SE:
            return enabledSE;
        case SoundType::Voice:
            return enabledVoice;
    }
    return false;
}

// Changes the flag alone: sounds started later follow it, while those already running keep their
// mute state until UpdateMute.
void SoundManager::EnabledSound(SoundType type, bool enabled) {
    switch (type) {
        case SoundType::BGM:
            enabledBGM = enabled;
            break;
        case SoundType::SE:
            enabledSE = enabled;
            break;
        case SoundType::Voice:
            enabledVoice = enabled;
            break;
    }
}

// Stores the switch and applies it to the running player at once, so no UpdateMute is needed for
// the music.
void SoundManager::SaveEnabledBGM(bool enabled) {
    MelvraStorageManager::Save(Settings, EnabledBGMTag, enabled);
    enabledBGM = enabled;
    if (bgmSource) bgmSource->mute = !enabled;
}

void SoundManager::SaveEnabledSE(bool enabled) {
    MelvraStorageManager::Save(Settings, EnabledSETag, enabled);
    enabledSE = enabled;
    for (PlayingAudio& a : seSourceList) a.ChangeMute(!enabled);
}

void SoundManager::ChangeVolume(SoundType type, float volume) {
    switch (type) {
        case SoundType::BGM:
            ChangeVolumeBGM(volume);
            break;
        case SoundType::SE:
            ChangeVolumeSE(volume);
            break;
        case SoundType::Voice:
            ChangeVolumeVoice(volume);
            break;
    }
}

void SoundManager::ChangeVolumeBGM(float volume) {
    bgmVolume = volume;
    if (!bgmSource) return;
    // Scaled by the track's own volume: 0.5 for the track and 0.6 on the slider give 0.3.
    bgmSource->volume = uniqueBGMVolume * volume;
    // The slider at zero silences the music; the music switch is not consulted here.
    bgmSource->mute = bgmSource->volume <= 0;
}

// The stored value serves sounds started later; the loops rescale those already playing.
void SoundManager::ChangeVolumeSE(float volume) {
    seVolume = volume;
    for (PlayingAudio& a : seSourceList) a.ChangeVolume(volume);
    for (auto& [path, a] : seLoopSourceDic) a.ChangeVolume(volume);
}

void SoundManager::ChangeVolumeVoice(float volume) {
    voiceVolume = volume;
    for (PlayingAudio& a : voiceSourceList) a.ChangeVolume(volume);
}

// The Save variants write the value as given and then apply it; the Change variants alone leave
// storage untouched. The range is enforced when Awake reads it back.
void SoundManager::SaveVolumeBGM(float volume) {
    MelvraStorageManager::Save(Settings, VolumeBGMTag, volume);
    ChangeVolumeBGM(volume);
}

void SoundManager::SaveVolumeSE(float volume) {
    MelvraStorageManager::Save(Settings, VolumeSETag, volume);
    ChangeVolumeSE(volume);
}

void SoundManager::SaveVolumeVoice(float volume) {
    MelvraStorageManager::Save(Settings, VolumeVoiceTag, volume);
    ChangeVolumeVoice(volume);
}

// Holds for the current track: PlayBGM overwrites it when it changes the clip.
void SoundManager::ChangeVolumeUniqueBGM(float volume) {
    uniqueBGMVolume = volume;
    if (bgmSource) bgmSource->volume = volume * bgmVolume;
}

void SoundManager::UpdateMute() {
    if (bgmSource) bgmSource->mute = !enabledBGM;
    for (PlayingAudio& a : seSourceList) a.ChangeMute(!enabledSE);
    for (PlayingAudio& a : voiceSourceList) a.ChangeMute(!enabledVoice);
}

// Lasts until the clip changes, since PlayBGM assigns the default group again. Without a music
// player the request is lost.
void SoundManager::ChangeBGMAudioMixerGroup(const std::string& group) {
    if (bgmSource) bgmSource->outputAudioMixerGroup = group;
}

void SoundManager::ResetBGMAudioMixerGroup() {
    if (bgmSource) bgmSource->outputAudioMixerGroup = defaultBGMAudioMixer;
}

// Fields are the scene settings; the methods are those animation events and UI listeners call.
RADISH_COMPONENT(SoundManager, engine::Component) {
    // The volumes and switches set here are starting values; Awake replaces them with stored
    // settings where there are any.
    t.Field("defaultBGMAudioMixer", &SoundManager::defaultBGMAudioMixer)
        .Field("defaultSEAudioMixer", &SoundManager::defaultSEAudioMixer)
        .Field("defaultVoiceAudioMixer", &SoundManager::defaultVoiceAudioMixer)
        .Field("bgmVolume", &SoundManager::bgmVolume)
        .Field("seVolume", &SoundManager::seVolume)
        .Field("voiceVolume", &SoundManager::voiceVolume)
        .Field("enabledBGM", &SoundManager::enabledBGM)
        .Field("enabledSE", &SoundManager::enabledSE)
        .Field("enabledVoice", &SoundManager::enabledVoice)
        .Method("StopBGM", &SoundManager::StopBGM)
        .Method("StopSE", &SoundManager::StopSE)
        .Method("StopVoice", &SoundManager::StopVoice)
        .Method("StopAll", &SoundManager::StopAll)
        .Method("PauseBGM", &SoundManager::PauseBGM)
        .Method("UnPauseBGM", &SoundManager::UnPauseBGM)
        .Method("ReplayBGM", &SoundManager::ReplayBGM)
        .Method("UpdateMute", &SoundManager::UpdateMute);
}
