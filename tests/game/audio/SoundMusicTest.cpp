/*
 * Drives the sound manager's music in a headless world where time passes only when a frame is
 * stepped, so fades and waits are checked at exact frame counts. Music runs through one audio
 * source that appears with the first play request and is then reused, which is why the tests fetch
 * its pointer once and keep it across stops and clip changes. The expected volume is the product
 * of the channel volume, the volume given when playing and the factor of a running fade.
 */
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "tests/game/audio/SoundTestWorld.h"

namespace {

using sound_test::SoundWorld;

// The event is queued and then one frame is run to have it handled, so each call uses up a frame
// of its own. Frame counts in the tests start after that frame.
void SendPause(SoundWorld& w, bool paused) {
    engine::InputEvent e{engine::InputEvent::Kind::Pause};
    e.value = paused;
    w.world.QueueInput(e);
    w.Step();
}

// A play request is ignored when the current path already contains it. A stop empties the path, so
// the same music can start again.
TEST(SoundMusic, TheSameMusicStartsOnceAndAgainAfterAStop) {
    SoundWorld w;
    w.sound->PlayBGM("Sounds/BGM/theme", 0.5f);
    engine::AudioSource* music = w.sound->BGMSource();
    ASSERT_NE(music, nullptr);
    EXPECT_EQ(w.sound->BGMFilePath(), "Sounds/BGM/theme");
    EXPECT_EQ(music->clip->name, "theme");
    EXPECT_TRUE(music->loop);
    EXPECT_EQ(music->outputAudioMixerGroup, "BGM");
    w.Step(4);
    float position = music->time();
    EXPECT_GT(position, 0);

    w.sound->PlayBGM("Sounds/BGM/theme");
    w.sound->PlayBGM("theme");  // a part of the current path
    EXPECT_FLOAT_EQ(music->time(), position) << "no restart";
    EXPECT_FLOAT_EQ(w.sound->UniqueBGMVolume(), 0.5f);

    w.sound->StopBGM();
    EXPECT_EQ(w.sound->BGMFilePath(), "");
    EXPECT_FALSE(music->isPlaying());
    EXPECT_EQ(music->clip, nullptr);
    w.sound->PlayBGM("Sounds/BGM/theme", 1, false);
    EXPECT_TRUE(music->isPlaying());
    EXPECT_FALSE(music->loop);
    EXPECT_EQ(w.sound->BGMSource(), music) << "one music player for the whole run";

    // The match works in one direction: "theme_night" is not part of the current
    // "Sounds/BGM/theme", so this request changes the clip and starts it from zero.
    w.sound->PlayBGM("Sounds/BGM/theme_night");
    EXPECT_EQ(music->clip->name, "theme_night");
    EXPECT_EQ(music->time(), 0.0f);
}

TEST(SoundMusic, MusicOperationsWithoutAPlayerDoNothingAndMissingMusicIsSilence) {
    SoundWorld w;
    w.sound->StopBGM();
    w.sound->PauseBGM();
    w.sound->UnPauseTimeBGM();
    w.sound->ReplayBGM();
    w.sound->ChangeVolumeBGM(0.5f);
    w.sound->ChangeBGMAudioMixerGroup("SE");
    EXPECT_EQ(w.sound->BGMSource(), nullptr);
    EXPECT_EQ(w.Players(), 0u);

    // The path is recorded although no clip is found, and the player exists but stays silent. The
    // next request is not part of this path, so it starts as usual.
    w.sound->PlayBGM("Sounds/BGM/missing");
    EXPECT_EQ(w.sound->BGMFilePath(), "Sounds/BGM/missing");
    ASSERT_NE(w.sound->BGMSource(), nullptr);
    EXPECT_FALSE(w.sound->BGMSource()->isPlaying());
    w.sound->PlayBGM("Sounds/BGM/theme");
    EXPECT_TRUE(w.sound->BGMSource()->isPlaying());
}

TEST(SoundMusic, PauseTimeResumesWhereItStoppedAndReplayStartsOver) {
    SoundWorld w;
    w.sound->PlayBGM("theme");
    engine::AudioSource* music = w.sound->BGMSource();
    w.Step(6);
    w.sound->PauseTimeBGM();
    float at = music->time();
    EXPECT_FALSE(music->isPlaying());
    w.Step(4);
    w.sound->UnPauseTimeBGM();
    EXPECT_TRUE(music->isPlaying());
    EXPECT_NEAR(music->time(), at, 1e-4);
    w.sound->ReplayBGM();
    EXPECT_EQ(music->time(), 0.0f);

    w.sound->ChangeBGMAudioMixerGroup("SE");
    EXPECT_EQ(music->outputAudioMixerGroup, "SE");
    w.sound->ResetBGMAudioMixerGroup();
    EXPECT_EQ(music->outputAudioMixerGroup, "BGM");
}

TEST(SoundMusic, FadesScaleEveryChannelAlongTheirCurves) {
    SoundWorld w;  // 20 frames a second
    w.sound->ChangeVolumeBGM(0.5f);
    w.sound->PlayBGM("theme", 0.8f);
    w.sound->ChangeVolumeSE(0.5f);
    w.sound->PlaySE("Sounds/SE/long", 0, 0.5f);
    engine::AudioSource* loop = w.sound->PlaySELoop("Sounds/SE/tone");
    w.sound->PlayVoice("Sounds/SE/long", 0, 1);  // a voice may be any clip given by path
    engine::AudioSource* music = w.sound->BGMSource();
    // Both the effect and the voice pointer are read while the fade out runs, so those players use
    // the 2 s clip, which outlasts the 1 s fade.
    engine::AudioSource* effect = w.SE(0).audioSource.get();
    engine::AudioSource* voice = w.sound->VoiceSourceList().front().audioSource.get();

    int done = 0;
    w.sound->FadeOut(1, [&] { ++done; });
    EXPECT_FLOAT_EQ(music->volume, 0.4f) << "f(0) = 1";
    // Frame 20 ends the fade and runs the callback, so the loop stops at 19. At frame 10, t = 0.5
    // and f = 0.75, which gives 0.3 for the music and 0.1875 for the effect.
    for (int frame = 1; frame <= 19; ++frame) {
        w.Step();
        float t = frame / 20.0f;
        float f = 1 - t * t;
        SCOPED_TRACE(frame);
        EXPECT_NEAR(music->volume, f * 0.4f, 1e-4);
        EXPECT_NEAR(effect->volume, f * 0.25f, 1e-4);
        EXPECT_NEAR(loop->volume, f * 0.5f, 1e-4);
        EXPECT_NEAR(voice->volume, f * 1.0f, 1e-4);
    }
    EXPECT_EQ(done, 0);
    w.Step();
    EXPECT_EQ(done, 1);
    EXPECT_NEAR(music->volume, 0, 1e-6);
    EXPECT_NEAR(effect->volume, 0, 1e-6);

    // Fading in follows t * t instead: five of the 10 frames give f = 0.25 and a music volume of
    // 0.1.
    w.sound->FadeIn(0.5f, [&] { ++done; });
    w.Step(5);  // t = 0.5
    EXPECT_NEAR(music->volume, 0.25f * 0.4f, 1e-4);
    w.Step(5);
    EXPECT_EQ(done, 2);
    EXPECT_NEAR(music->volume, 0.4f, 1e-6);
    EXPECT_NEAR(loop->volume, 0.5f, 1e-6);
}

TEST(SoundMusic, StopAllFadeSilencesThenStopsEverything) {
    SoundWorld w;
    w.sound->PlayBGM("theme");
    w.sound->PlaySE("Sounds/SE/long");
    w.sound->PlaySELoop("Sounds/SE/tone");
    w.sound->PlayVoice("hello");
    // The fade takes ten frames and the stop comes with the tenth. The effect uses the 2 s clip,
    // so it cannot have ended by itself and its removal must come from the stop.
    w.sound->StopAllFade(0.5f);
    w.Step(9);
    EXPECT_TRUE(w.sound->BGMSource()->isPlaying()) << "still fading";
    EXPECT_EQ(w.sound->SESourceList().size(), 1u);
    w.Step();
    EXPECT_FALSE(w.sound->BGMSource()->isPlaying());
    EXPECT_EQ(w.sound->BGMFilePath(), "");
    EXPECT_TRUE(w.sound->SESourceList().empty());
    EXPECT_TRUE(w.sound->SELoopSourceDic().empty());
    EXPECT_TRUE(w.sound->VoiceSourceList().empty());
    // Destroyed players leave the object at the end of a frame, so one more frame runs before they
    // are counted.
    w.Step();
    EXPECT_EQ(w.Players(), 1u) << "only the music player is kept";
}

TEST(SoundMusic, ChangeFadeBGMFadesTheOldMusicOutAndTheNewOneIn) {
    SoundWorld w;
    w.sound->ChangeFadeBGM("theme", 1, 0.5f, false);
    engine::AudioSource* music = w.sound->BGMSource();
    ASSERT_NE(music, nullptr) << "without music playing it starts at once";
    EXPECT_EQ(music->clip->name, "theme");
    EXPECT_FALSE(music->loop);
    EXPECT_FLOAT_EQ(music->volume, 0.5f);

    // The 1 s is shared equally: 10 frames fade the old music out, then the clip changes and 10
    // frames fade the new one in to 0.8. After the first five, t = 0.5 and the volume is 0.375.
    w.sound->ChangeFadeBGM("theme_night", 1, 0.8f, false);
    w.Step(5);  // a quarter through the fade out of 0.5 s: f = 1 - 0.25
    EXPECT_EQ(music->clip->name, "theme");
    EXPECT_NEAR(music->volume, 0.75f * 0.5f, 1e-4);
    w.Step(5);
    EXPECT_EQ(music->clip->name, "theme_night");
    EXPECT_TRUE(music->loop) << "the faded-in music always loops";
    EXPECT_NEAR(music->volume, 0, 1e-6);
    w.Step(5);
    EXPECT_NEAR(music->volume, 0.25f * 0.8f, 1e-4);
    w.Step(5);
    EXPECT_NEAR(music->volume, 0.8f, 1e-6);
    EXPECT_EQ(w.sound->BGMFilePath(), "theme_night") << "the path as it was asked for";
    w.sound->PlayBGM("theme");
    EXPECT_EQ(music->clip->name, "theme_night") << "\"theme\" is part of the current path";
}

TEST(SoundMusic, BackgroundWithoutMusicLeavesEffectsAlone) {
    SoundWorld w;
    // With no music playing, going to the background sets neither flag, so effects are not
    // blocked.
    SendPause(w, true);
    EXPECT_FALSE(w.sound->IsPause());
    EXPECT_FALSE(w.sound->IsPausing());
    w.sound->PlaySE("Sounds/SE/tone");
    EXPECT_EQ(w.sound->SESourceList().size(), 1u);
    SendPause(w, false);
    EXPECT_FALSE(w.sound->IsPausing());
}

// IsPause ends with the return, while IsPausing lasts through the blocked frames after it, and
// effects are dropped as long as it holds. The music resumes when the block ends, starting from
// volume zero.
TEST(SoundMusic, AfterTheBackgroundEffectsStayBlockedFor20FramesAndTheMusicFadesIn) {
    SoundWorld w;
    w.sound->PlayBGM("theme", 0.8f);
    engine::AudioSource* music = w.sound->BGMSource();
    w.Step(2);
    float at = music->time();

    SendPause(w, true);
    EXPECT_TRUE(w.sound->IsPause());
    EXPECT_TRUE(w.sound->IsPausing());
    EXPECT_EQ(music->volume, 0.0f);
    EXPECT_FALSE(music->isPlaying()) << "paused";
    w.Step(10);
    EXPECT_FLOAT_EQ(music->time(), at) << "the music holds its place";
    int voice = 0;
    w.sound->PlaySE("Sounds/SE/tone");
    w.sound->PlayVoice("hello", [&] { ++voice; });
    EXPECT_TRUE(w.sound->SESourceList().empty()) << "effects are dropped";
    EXPECT_EQ(voice, 1) << "voices complete at once";

    SendPause(w, false);  // the return is handled in this frame
    EXPECT_FALSE(w.sound->IsPause());
    w.Step(19);
    EXPECT_TRUE(w.sound->IsPausing()) << "still blocked 19 frames after the return's frame";
    w.sound->PlaySE("Sounds/SE/tone");
    EXPECT_TRUE(w.sound->SESourceList().empty());
    EXPECT_FALSE(music->isPlaying());

    w.Step();
    EXPECT_FALSE(w.sound->IsPausing());
    EXPECT_TRUE(music->isPlaying());
    EXPECT_NEAR(music->time(), at, 0.06f) << "the music goes on from where it was";
    w.sound->PlaySE("Sounds/SE/tone");
    EXPECT_EQ(w.sound->SESourceList().size(), 1u);

    // The fade in over 1 s with f(t) = t^2 (20 frames).
    EXPECT_NEAR(music->volume, 0, 1e-6);
    w.Step(10);
    EXPECT_NEAR(music->volume, 0.25f * 0.8f, 1e-4);
    w.Step(10);
    EXPECT_NEAR(music->volume, 0.8f, 1e-6);
}

TEST(SoundMusic, ReturningWithoutHavingLeftChangesNothing) {
    SoundWorld w;
    w.sound->PlayBGM("theme");
    SendPause(w, false);
    // 25 frames would cover the 20 blocked ones and five of a fade in, where the volume would be
    // about 0.06, so a full 1 shows that no fade was started.
    w.Step(25);
    EXPECT_FLOAT_EQ(w.sound->BGMSource()->volume, 1.0f) << "no fade from a return that had no departure";
    EXPECT_TRUE(w.sound->BGMSource()->isPlaying());
}

}  // namespace
