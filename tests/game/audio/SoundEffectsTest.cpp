/*
 * Checks how the sound manager starts, limits, collects and stops effects, voices and looped
 * effects. A test requests sounds, steps frames and then compares the manager's lists, the
 * callbacks that ran and the number of player objects. One-shot sounds stay in a list until a
 * later frame finds them ended, which destroys the player and runs its callback. Looped effects
 * live in a separate dictionary under their path and leave it only when stopped.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/game/audio/SoundTestWorld.h"

namespace {

using sound_test::SoundWorld;

// Copy limits: a request at the limit restarts the oldest copy of that clip instead of
// starting a new one.
struct LimitCase {
    // Shown by SCOPED_TRACE when a check fails, to tell which row it was.
    const char* what;
    int sounding;  // copies of "tone" already sounding, started a few frames apart
    // 0 means no limit: in the last row three copies sound and a fourth is added.
    int maxCount;
    size_t expectedCopies;
    int restarted;  // index of the copy that starts over; -1: none
};
const LimitCase kLimitCases[] = {
    {"one allowed, one sounding", 1, 1, 1, 0},
    {"two allowed, two sounding", 2, 2, 2, 0},
    {"two allowed, one sounding", 1, 2, 2, -1},
    {"three allowed, two sounding", 2, 3, 3, -1},
    {"no limit", 3, 0, 4, -1},
};

TEST(SoundEffects, AtTheCopyLimitTheOldestCopyStartsOverInsteadOfANewOne) {
    for (const LimitCase& c : kLimitCases) {
        SCOPED_TRACE(c.what);
        SoundWorld w;
        // Two frames between starts give each copy its own age. With two copies the times are 0.2
        // s and 0.1 s, and the oldest is at index 0.
        for (int i = 0; i < c.sounding; ++i) {
            w.sound->PlaySE("Sounds/SE/long");
            w.Step(2);
        }
        // No frame is stepped between this snapshot and the checks, so a copy that was not
        // restarted must show exactly the same time.
        std::vector<float> before;
        for (auto& a : w.sound->SESourceList()) before.push_back(a.audioSource->time());

        w.sound->PlaySE("Sounds/SE/long", c.maxCount);
        ASSERT_EQ(w.sound->SESourceList().size(), c.expectedCopies);
        for (int i = 0; i < c.sounding; ++i) {
            float now = w.SE(static_cast<size_t>(i)).audioSource->time();
            if (i == c.restarted)
                EXPECT_EQ(now, 0.0f) << "copy " << i << " starts over";
            else
                EXPECT_FLOAT_EQ(now, before[static_cast<size_t>(i)]) << "copy " << i << " goes on";
            EXPECT_TRUE(w.SE(static_cast<size_t>(i)).IsPlaying());
        }
    }
}

TEST(SoundEffects, CopyLimitsCountOnlyTheSameClipAndTheRestartedCopyKeepsItsSettings) {
    SoundWorld w;
    int first = 0, second = 0;
    w.sound->PlaySE(
        "Sounds/SE/long", [&] { ++first; }, 1, 0.5f);
    // The limit of 1 is already used up by "long", but it is counted per clip, so "tone" still
    // starts.
    w.sound->PlaySE("Sounds/SE/tone", 1);
    EXPECT_EQ(w.sound->SESourceList().size(), 2u) << "another clip is not a copy";

    w.Step(3);
    w.sound->PlaySE(
        "Sounds/SE/long", [&] { ++second; }, 1, 0.9f);
    ASSERT_EQ(w.sound->SESourceList().size(), 2u);
    EXPECT_FLOAT_EQ(w.SE(0).audioSource->volume, 0.5f) << "the restarted copy keeps its volume";

    // Long enough for the restarted copy to play from its beginning to its end. The single call to
    // first shows that restarting neither ran the callback early nor lost it.
    w.StepSeconds(2.2f);
    EXPECT_EQ(first, 1) << "the restarted copy keeps its callback";
    EXPECT_EQ(second, 0) << "the refused request's callback is dropped";
}

TEST(SoundEffects, WithoutALimitEachCallGetsAPlayerAndAllAreCollectedAfterTheyEnd) {
    SoundWorld w;
    int ended = 0;
    for (int i = 0; i < 10; ++i) w.sound->PlaySE("Sounds/SE/tone", [&] { ++ended; });
    EXPECT_EQ(w.sound->SESourceList().size(), 10u);
    EXPECT_EQ(w.Players(), 10u);

    // The clip is still sounding here, so neither callbacks nor removal may have happened. The
    // next three frames take it to 0.3 s, past its end.
    w.Step(3);  // 0.15 s of a 0.2 s clip
    EXPECT_EQ(ended, 0);
    EXPECT_EQ(w.sound->SESourceList().size(), 10u);

    w.Step(3);
    EXPECT_EQ(ended, 10) << "each callback once";
    EXPECT_TRUE(w.sound->SESourceList().empty());
    EXPECT_EQ(w.Players(), 0u) << "every player was destroyed";
    // Further frames must not run a callback again for a player that has been collected.
    w.Step(5);
    EXPECT_EQ(ended, 10);
}

TEST(SoundEffects, EndedEffectsAreCollectedNewestFirstAndACallbackMayStartAnother) {
    SoundWorld w;
    std::vector<std::string> order;
    // This callback starts an effect while the ended ones are being collected, so the manager's
    // walk over its list has to cope with the list growing.
    w.sound->PlaySE("Sounds/SE/tone", [&] {
        order.push_back("first");
        w.sound->PlaySE("Sounds/SE/other");
    });
    w.sound->PlaySE("Sounds/SE/other", [&] { order.push_back("second"); });
    // The wait stops at the first entry in order, yet both names are expected, so the two effects
    // are collected in the same frame, the later one first.
    w.StepUntil([&] { return !order.empty(); }, 20);
    EXPECT_EQ(order, (std::vector<std::string>{"second", "first"}));
    ASSERT_EQ(w.sound->SESourceList().size(), 1u) << "the effect the callback started";
    EXPECT_TRUE(w.SE(0).IsPlaying());
    EXPECT_EQ(w.SE(0).Name(), "other");
}

TEST(SoundEffects, StoppingDiscardsThePlayersWithoutCallbacks) {
    SoundWorld w;
    int calls = 0;
    w.sound->PlaySE("Sounds/SE/tone", [&] { ++calls; });
    w.sound->PlayVoice("Sounds/Voice/hello", [&] { ++calls; });
    w.sound->PlaySELoop("Sounds/SE/other");
    w.sound->StopSE();
    w.sound->StopVoice();
    EXPECT_TRUE(w.sound->SESourceList().empty());
    EXPECT_TRUE(w.sound->VoiceSourceList().empty());
    EXPECT_EQ(w.sound->SELoopSourceDic().size(), 1u) << "looped effects have their own stop";
    w.Step(10);
    EXPECT_EQ(calls, 0);
    // The player left over belongs to the looped effect. The ten frames before would also have
    // exposed a late callback from the stopped sounds.
    EXPECT_EQ(w.Players(), 1u);
}

TEST(SoundEffects, AVoiceCallsItsCallbackWhenItEndsOrAtOnceWhenItCannotPlay) {
    SoundWorld w;
    int ended = 0;
    w.sound->PlayVoice("hello", [&] { ++ended; });
    EXPECT_EQ(ended, 0);
    ASSERT_EQ(w.sound->VoiceSourceList().size(), 1u);
    EXPECT_EQ(w.sound->VoiceSourceList().front().audioSource->outputAudioMixerGroup, "Voice");
    w.Step(5);
    EXPECT_EQ(ended, 1);

    int missing = 0;
    // Code waiting for a voice to finish would hang if a failed start never reported back, so the
    // callback runs before PlayVoice returns and no frame is needed.
    w.sound->PlayVoice("Sounds/Voice/nobody", [&] { ++missing; });
    EXPECT_EQ(missing, 1) << "a missing file completes in the same call";
    w.sound->PlayVoice(SoundManager::Clip{}, [&] { ++missing; });
    EXPECT_EQ(missing, 2) << "so does no clip";
    EXPECT_TRUE(w.sound->VoiceSourceList().empty());
    w.Step(5);
    EXPECT_EQ(missing, 2);
}

TEST(SoundEffects, AMissingEffectStartsNothing) {
    SoundWorld w;
    int calls = 0;
    // Unlike a voice, an effect that cannot start drops its callback. Both the full path and the
    // bare name are tried.
    w.sound->PlaySE("Sounds/SE/nothing", [&] { ++calls; });
    w.sound->PlaySE("nothing", 1);
    EXPECT_TRUE(w.sound->SESourceList().empty());
    EXPECT_EQ(w.Players(), 0u);
    w.Step(3);
    EXPECT_EQ(calls, 0) << "an effect that never started never ends";
}

TEST(SoundEffects, ALoopedEffectIsKeptUnderItsPathUntilStopped) {
    SoundWorld w;
    w.sound->ChangeVolumeSE(0.8f);
    engine::AudioSource* loop = w.sound->PlaySELoop("Sounds/SE/tone", 0.5f, 1.5f);
    ASSERT_NE(loop, nullptr);
    EXPECT_TRUE(loop->loop);
    // The call's own volume is multiplied by the channel's: 0.5 times 0.8 gives 0.4.
    EXPECT_FLOAT_EQ(loop->volume, 0.4f);
    EXPECT_FLOAT_EQ(loop->pitch, 1.5f);
    // This call passes no volume or pitch and must not create a second player, since the
    // dictionary holds one per path.
    EXPECT_EQ(w.sound->PlaySELoop("Sounds/SE/tone"), loop) << "the same path gives the same player";
    // A failed load returns null and leaves no entry behind, so the dictionary still holds one
    // player.
    EXPECT_EQ(w.sound->PlaySELoop("Sounds/SE/none"), nullptr);
    EXPECT_EQ(w.sound->SELoopSourceDic().size(), 1u);

    w.StepSeconds(1);  // five times the clip's length
    EXPECT_TRUE(loop->isPlaying()) << "looped effects are never collected";

    w.sound->PlaySELoop("Sounds/SE/other");
    w.sound->StopSELoop("Sounds/SE/tone");
    // Stopping a path that is not playing does nothing; "other" stays in the dictionary.
    w.sound->StopSELoop("Sounds/SE/unknown");
    EXPECT_EQ(w.sound->SELoopSourceDic().count("Sounds/SE/tone"), 0u);
    EXPECT_EQ(w.sound->SELoopSourceDic().size(), 1u);
    // The dictionary is checked at once, but the player objects are counted only after a frame has
    // passed.
    w.Step();
    EXPECT_EQ(w.Players(), 1u);
    // Without a path, every looped effect still playing is stopped.
    w.sound->StopSELoop();
    EXPECT_TRUE(w.sound->SELoopSourceDic().empty());
    w.Step();
    EXPECT_EQ(w.Players(), 0u);
}

}  // namespace
