#pragma once
// The one place where the game makes sound. Music plays on a single player created on the
// first music request; every effect and voice gets a player of its own on this object,
// collected (callback, then destroyed) in the frame after it ends; looped effects keep their
// player under their resource path until stopped. Each channel (music, effects, voice) has a
// volume and a switch; a switched-off channel's players are muted, never stopped.
//
// Clips are loaded by resource path ("Sounds/SE/se_coin", or a bare name looked up in the
// channel's folder) and cached per path, misses included, so a missing file is looked for once.
//
// While the application is in the background, and for 20 frames after it returns, new effects
// are dropped and new voices complete at once; the music is paused and then fades back in.
//
// The switches and volumes are read from the settings file when the manager is created
// ("EnabledBGM", "EnabledSE", "EnabledVoice", "VolumeBGM", "VolumeSE", "VolumeVoice"); the
// Save operations write them. One instance lives on the persistent service object.
#include <concepts>
#include <list>
#include <map>
#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Event.h"
#include "game/audio/PlayingAudio.h"
#include "game/audio/SoundType.h"
#include "util/RoutineHandle.h"
#include "util/SceneSingleton.h"

class SoundManager : public SceneSingleton<SoundManager> {
public:
    using PlayingAudio = ::PlayingAudio;
    using Clip = std::shared_ptr<engine::AudioClip>;

    static inline const std::string EnabledBGMTag = "EnabledBGM";
    static inline const std::string EnabledSETag = "EnabledSE";
    static inline const std::string EnabledVoiceTag = "EnabledVoice";
    static inline const std::string VolumeBGMTag = "VolumeBGM";
    static inline const std::string VolumeSETag = "VolumeSE";
    static inline const std::string VolumeVoiceTag = "VolumeVoice";
    static inline const std::string BGMFolder = "Sounds/BGM/";
    static inline const std::string SEFolder = "Sounds/SE/";
    static inline const std::string VoiceFolder = "Sounds/Voice/";
    // The music of the title and the climb.
    static inline const std::string MainBGM = "Sounds/BGM/bgm_main";
    // Frames after the return from the background during which effects stay blocked.
    static constexpr int ResumeBlockFrames = 20;

    // Scene settings. The output groups name groups of the engine's mixer.
    std::string defaultBGMAudioMixer = "BGM";
    std::string defaultSEAudioMixer = "SE";
    std::string defaultVoiceAudioMixer = "Voice";
    float bgmVolume = 1, seVolume = 1, voiceVolume = 1;
    bool enabledBGM = true, enabledSE = true, enabledVoice = true;
    // Raised with the clip's name each time an effect or a voice starts, or starts over at its
    // copy limit; muted ones included. What the game sounds like, for its tests.
    engine::EventOf<const std::string&> onPlay;

    void Awake() override;
    void LateUpdate() override;
    void OnApplicationPause(bool paused) override;
    void OnDestroy() override;

    // A bare name (no '/') is looked up in the type's folder. A miss is cached as null.
    Clip LoadAudioClip(std::string filePath, SoundType type);

    // Effects. maxCount > 0 limits the copies of one clip sounding at once: at the limit the
    // oldest copy restarts instead of a new one starting.
    void PlaySE(const std::string& filePath, int maxCount = 0, float volume = 1, float pitch = 1);
    void PlaySE(const Clip& clip, int maxCount = 0, float volume = 1, float pitch = 1);
    // An effect of the game's own objects, at full volume: nothing when there is no manager (a
    // world without the persistent services).
    static void PlayEffect(const std::string& filePath, int maxCount = 0);
    // The callback forms take any function object (never a literal 0, which would read as a
    // null callback): PlaySE(path, [] { ... }, maxCount, volume).
    template <std::invocable F>
    void PlaySE(const std::string& filePath, F&& callBack, int maxCount = 0, float volume = 1) {
        PlaySEPath(filePath, Action(std::forward<F>(callBack)), maxCount, volume);
    }
    template <std::invocable F>
    void PlaySE(const Clip& clip, F&& callBack, int maxCount = 0, float volume = 1, float pitch = 1) {
        PlaySEClip(clip, Action(std::forward<F>(callBack)), maxCount, volume, pitch);
    }
    // Voices: as effects, but a voice that cannot play calls its callback at once.
    void PlayVoice(const std::string& filePath, int maxCount = 0, float volume = 1, float pitch = 1);
    void PlayVoice(const Clip& clip, int maxCount = 0, float volume = 1, float pitch = 1);
    template <std::invocable F>
    void PlayVoice(const std::string& filePath, F&& callBack, int maxCount = 0, float volume = 1) {
        PlayVoicePath(filePath, Action(std::forward<F>(callBack)), maxCount, volume);
    }
    template <std::invocable F>
    void PlayVoice(const Clip& clip, F&& callBack, int maxCount = 0, float volume = 1, float pitch = 1) {
        PlayVoiceClip(clip, Action(std::forward<F>(callBack)), maxCount, volume, pitch);
    }
    // The looped effect kept under filePath (started on the first call); null when the clip is missing.
    engine::AudioSource* PlaySELoop(const std::string& filePath, float volume = 1, float pitch = 1);

    // Music. A path that is part of the current music's path (or equal to it) changes nothing.
    void PlayBGM(const std::string& filePath, float volume = 1, bool loop = true);
    void PlayBGM(const Clip& clip, float volume = 1, bool loop = true);
    // Fades the current music out over half the interval, then the new one in over the other half.
    void ChangeFadeBGM(const std::string& filePath, float interval, float volume = 1, bool loop = true);

    void StopBGM();
    void StopSE();
    void StopVoice();
    void StopSELoop();
    void StopSELoop(const std::string& filePath);
    void StopAll();
    void StopAllFade(float interval);
    void PauseBGM();
    void UnPauseBGM();
    void PauseTimeBGM();
    void UnPauseTimeBGM();
    void ReplayBGM();
    // Every channel together: f(t) = t^2 in, 1 - t^2 out, over `duration` seconds of smoothed time.
    void FadeIn(float duration, Action callback = {});
    void FadeOut(float duration, Action callback = {});

    float GetVolume(SoundType type) const;
    bool IsEnabled(SoundType type) const;
    // In memory only; players already sounding keep their mute state.
    void EnabledSound(SoundType type, bool enabled);
    void SaveEnabledBGM(bool enabled);
    void SaveEnabledSE(bool enabled);
    void ChangeVolume(SoundType type, float volume);
    void ChangeVolumeBGM(float volume);
    void ChangeVolumeSE(float volume);
    void ChangeVolumeVoice(float volume);
    void SaveVolumeBGM() { SaveVolumeBGM(bgmVolume); }
    void SaveVolumeBGM(float volume);
    void SaveVolumeSE() { SaveVolumeSE(seVolume); }
    void SaveVolumeSE(float volume);
    void SaveVolumeVoice() { SaveVolumeVoice(voiceVolume); }
    void SaveVolumeVoice(float volume);
    float UniqueBGMVolume() const { return uniqueBGMVolume; }
    void ChangeVolumeUniqueBGM(float volume);
    // Looped effects keep their mute state.
    void UpdateMute();
    void ChangeBGMAudioMixerGroup(const std::string& group);
    void ResetBGMAudioMixerGroup();

    // Read-only views for the game and its tests.
    const std::string& BGMFilePath() const { return bgmFilePath; }
    engine::AudioSource* BGMSource() const { return bgmSource.get(); }
    const std::list<PlayingAudio>& SESourceList() const { return seSourceList; }
    const std::list<PlayingAudio>& VoiceSourceList() const { return voiceSourceList; }
    const std::map<std::string, PlayingAudio>& SELoopSourceDic() const { return seLoopSourceDic; }
    bool IsPause() const { return isPause; }
    bool IsPausing() const { return isPausing; }

private:
    void PlaySEPath(const std::string& filePath, Action callBack, int maxCount, float volume);
    void PlaySEClip(const Clip& clip, Action callBack, int maxCount, float volume, float pitch);
    void PlayVoicePath(const std::string& filePath, Action callBack, int maxCount, float volume);
    void PlayVoiceClip(const Clip& clip, Action callBack, int maxCount, float volume, float pitch);
    void Play(const Clip& clip, int maxCount, float volume, float pitch, Action callBack,
              std::list<PlayingAudio>& list, float channelVolume, bool enabled, const std::string& group);
    engine::AudioSource* CreatePlayer();
    // Tells the listeners (and the debug log) that the effect `name` starts.
    void Started(const std::string& name);
    void Fade(float duration, float (*lerpToVolume)(float), Action callback);
    static void Collect(std::list<PlayingAudio>& list);

    std::string bgmFilePath;
    engine::Ref<engine::AudioSource> bgmSource;
    float uniqueBGMVolume = 0;
    std::list<PlayingAudio> seSourceList;  // oldest first
    std::map<std::string, PlayingAudio> seLoopSourceDic;
    std::list<PlayingAudio> voiceSourceList;  // oldest first
    float pauseTime = 0;
    std::map<std::string, Clip> audioClipDict;
    bool isPause = false;
    bool isPausing = false;
};
