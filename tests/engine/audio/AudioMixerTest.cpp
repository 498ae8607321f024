/*
 * Calls AudioMixer::Mix directly, without a device or a world, and compares the output with values
 * worked out by hand. Voices play constant clips, where a sample shows the gain, or ramps, where
 * it shows the position being read. Time passes just when MixFrames is called, so positions are
 * exact frame counts. Each test has its own mixer, and most sums stay within the range that the
 * limiter leaves unchanged.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "engine/audio/AudioMixer.h"
#include "tests/engine/audio/AudioTestClips.h"

namespace engine::test {
namespace {

std::vector<float> MixFrames(AudioMixer& m, int frames) {
    // 99 lies far outside the range of sound, so a sample that Mix left untouched cannot pass for
    // a result.
    std::vector<float> out(static_cast<size_t>(frames) * AudioMixer::kChannels, 99.0f);  // Mix must overwrite
    m.Mix(out.data(), frames);
    return out;
}

TEST(AudioMixer, TwoVoicesAddAndMonoReachesBothSidesWhileStereoKeepsThem) {
    AudioMixer m;
    VoiceId a = m.CreateVoice(), b = m.CreateVoice(), c = m.CreateVoice();
    m.Play(a, ConstantClip(0.2f, 100));
    m.Play(b, ConstantClip(0.3f, 100));
    m.Play(c, AudioClip::Create("lr", 2, 44100, {0.1f, -0.1f, 0.1f, -0.1f}));
    auto out = MixFrames(m, 4);
    // Left is 0.2 + 0.3 + 0.1 and right 0.2 + 0.3 - 0.1. From frame 2 on the stereo clip is over
    // and both sides carry 0.5.
    EXPECT_NEAR(Left(out, 0), 0.6f, 1e-6);
    EXPECT_NEAR(Right(out, 0), 0.4f, 1e-6);
    EXPECT_NEAR(Right(out, 1), 0.4f, 1e-6);
    EXPECT_NEAR(Left(out, 2), 0.5f, 1e-6) << "the two-frame stereo clip has ended; the others go on";
    EXPECT_NEAR(Right(out, 3), 0.5f, 1e-6);
}

TEST(AudioMixer, GainIsVolumeTimesGroupChainTimesListenerAndMuteSilences) {
    struct Case {
        const char* what;
        // Runs before the voice is created, since the settings are handed over by CreateVoice. It
        // receives the mixer too, for cases that change groups or the listener.
        std::function<void(AudioMixer&, VoiceSettings&)> setUp;
        float expected;  // for a 0.5 constant clip
    };
    const Case cases[] = {
        {"defaults", [](AudioMixer&, VoiceSettings&) {}, 0.5f},
        {"voice volume", [](AudioMixer&, VoiceSettings& s) { s.volume = 0.5f; }, 0.25f},
        {"volume above 1 is 1", [](AudioMixer&, VoiceSettings& s) { s.volume = 3; }, 0.5f},
        {"own group",
         [](AudioMixer& m, VoiceSettings& s) {
             s.group = AudioMixer::kSe;
             m.SetGroupVolume(AudioMixer::kSe, 0.5f);
         },
         0.25f},
        {"master scales its children",
         [](AudioMixer& m, VoiceSettings& s) {
             // The factors multiply along the chain: clip 0.5 times BGM 0.5 times Master 0.5 gives
             // 0.125.
             s.group = AudioMixer::kBgm;
             m.SetGroupVolume(AudioMixer::kBgm, 0.5f);
             m.SetGroupVolume(AudioMixer::kMaster, 0.5f);
         },
         0.125f},
        {"another group's volume does not apply",
         [](AudioMixer& m, VoiceSettings& s) {
             s.group = AudioMixer::kSe;
             m.SetGroupVolume(AudioMixer::kVoice, 0);
         },
         0.5f},
        {"a group added below SE",
         [](AudioMixer& m, VoiceSettings& s) {
             // The new group's id comes from AddGroup, so it has to be stored before its volume is
             // set. Steps 0.5 and its parent SE 0.5 both apply to the 0.5 clip.
             s.group = m.AddGroup("Steps", AudioMixer::kSe);
             m.SetGroupVolume(AudioMixer::kSe, 0.5f);
             m.SetGroupVolume(s.group, 0.5f);
         },
         0.125f},
        {"listener volume", [](AudioMixer& m, VoiceSettings&) { m.SetListenerVolume(0.2f); }, 0.1f},
        {"mute", [](AudioMixer&, VoiceSettings& s) { s.mute = true; }, 0.0f},
    };
    for (const Case& c : cases) {
        AudioMixer m;
        VoiceSettings s;
        c.setUp(m, s);
        VoiceId v = m.CreateVoice(s);
        m.Play(v, ConstantClip(0.5f, 100));
        auto out = MixFrames(m, 1);
        EXPECT_NEAR(Left(out, 0), c.expected, 1e-6) << c.what;
        EXPECT_NEAR(Right(out, 0), c.expected, 1e-6) << c.what;
    }
}

TEST(AudioMixer, MutedAndPausedVoicesDifferInWhetherTheyAdvance) {
    AudioMixer m;
    VoiceSettings muted;
    muted.mute = true;
    VoiceId a = m.CreateVoice(muted), b = m.CreateVoice();
    m.Play(a, RampClip(100));
    m.Play(b, RampClip(100));
    m.SetPaused(b, true);
    MixFrames(m, 10);
    EXPECT_DOUBLE_EQ(m.Position(a), 10) << "muted keeps time";
    EXPECT_DOUBLE_EQ(m.Position(b), 0) << "paused holds";
    // To the mixer a paused voice is still playing; AudioSource, one level up, reports a paused
    // source as not playing.
    EXPECT_TRUE(m.IsPlaying(b));
    m.SetPaused(b, false);
    MixFrames(m, 5);
    EXPECT_DOUBLE_EQ(m.Position(b), 5);
}

TEST(AudioMixer, ListenerPauseHoldsEveryVoiceExceptThoseThatIgnoreIt) {
    AudioMixer m;
    VoiceSettings ignoring;
    ignoring.ignoreListenerPause = true;
    VoiceId held = m.CreateVoice(), free = m.CreateVoice(ignoring);
    m.Play(held, ConstantClip(0.25f, 100));
    m.Play(free, ConstantClip(0.5f, 100));
    m.SetListenerPause(true);
    auto out = MixFrames(m, 10);
    // The held voice adds nothing while the listener is paused. Once released it joins from its
    // first frame, giving 0.25 + 0.5 = 0.75.
    EXPECT_NEAR(Left(out, 9), 0.5f, 1e-6);
    EXPECT_DOUBLE_EQ(m.Position(held), 0);
    EXPECT_DOUBLE_EQ(m.Position(free), 10);
    EXPECT_TRUE(m.IsPlaying(held)) << "the listener's pause does not end anything";
    m.SetListenerPause(false);
    out = MixFrames(m, 1);
    EXPECT_NEAR(Left(out, 0), 0.75f, 1e-6);
}

TEST(AudioMixer, PitchAndClipRateSetHowFastTheClipIsRead) {
    struct Case {
        float pitch;
        int clipFrequency;
        std::vector<float> expected;  // the first frames out, from a ramp of 0.001 per frame
    };
    // The reading step is pitch times clip rate over the mixer's 44100 Hz. Pitch 2 reads every
    // second frame; 22050 Hz steps by 0.5, so odd outputs lie halfway between two clip frames. A
    // pitch of 0 or below does not read forward, and the output stays at 0.
    const Case cases[] = {
        {1, 44100, {0, 0.001f, 0.002f, 0.003f}},
        {2, 44100, {0, 0.002f, 0.004f, 0.006f}},
        {0.5f, 44100, {0, 0.0005f, 0.001f, 0.0015f}},  // halfway frames interpolate
        {1, 22050, {0, 0.0005f, 0.001f, 0.0015f}},     // a slower clip is read at its own rate
        {0, 44100, {0, 0, 0, 0}},
        {-1, 44100, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        AudioMixer m;
        VoiceSettings s;
        s.pitch = c.pitch;
        VoiceId v = m.CreateVoice(s);
        m.Play(v, RampClip(100, 0.001f, c.clipFrequency));
        auto out = MixFrames(m, 4);
        for (size_t i = 0; i < c.expected.size(); ++i)
            EXPECT_NEAR(Left(out, i), c.expected[i], 1e-6)
                << "pitch " << c.pitch << " at " << c.clipFrequency << " Hz, frame " << i;
    }
}

TEST(AudioMixer, ALoopWrapsSeamlesslyAndAOneTimeClipEndsAtItsEnd) {
    AudioMixer m;
    VoiceSettings looping;
    looping.loop = true;
    VoiceId loop = m.CreateVoice(looping), once = m.CreateVoice();
    auto ramp = RampClip(100);
    m.Play(loop, ramp);
    m.Play(once, ConstantClip(0.5f, 100));
    auto out = MixFrames(m, 250);
    EXPECT_TRUE(m.IsPlaying(loop));
    // 250 frames over a 100-frame clip are two full passes and 50 frames more.
    EXPECT_DOUBLE_EQ(m.Position(loop), 50);
    EXPECT_NEAR(Left(out, 99), 0.099f + 0.5f, 1e-6);
    EXPECT_NEAR(Left(out, 100), 0.0f, 1e-6)
        << "the loop is back at its first frame and the other clip has ended";
    // Output frame 201 is frame 1 of the third pass, which shows that the second wrap lost or
    // repeated nothing.
    EXPECT_NEAR(Left(out, 201), 0.001f, 1e-6);
    EXPECT_FALSE(m.IsPlaying(once));
    EXPECT_DOUBLE_EQ(m.Position(once), 0) << "an ended clip goes back to the start";

    // At half speed the frame between the last and the first reads halfway between them.
    looping.pitch = 0.5f;
    m.Configure(loop, looping);
    m.Seek(loop, 99);
    // The two frames are read at 99 and 99.5. The second lies between the last value, 0.099, and
    // the first, 0, so a loop has to interpolate across its seam.
    out = MixFrames(m, 2);
    EXPECT_NEAR(Left(out, 1), (0.099f + 0.0f) / 2, 1e-6);
}

TEST(AudioMixer, AClipEndingExactlyAtTheBufferEndReadsFinishedAtOnce) {
    AudioMixer m;
    VoiceId v = m.CreateVoice();
    m.Play(v, ConstantClip(0.5f, 64));
    // Consumes the clip to its last frame. The voice must read as finished now, not after a
    // further Mix finds nothing left.
    MixFrames(m, 64);
    EXPECT_FALSE(m.IsPlaying(v));
}

TEST(AudioMixer, OneShotsOverlapFollowTheirOwnerAndFreeThemselves) {
    AudioMixer m;
    VoiceSettings s;
    s.volume = 0.5f;
    VoiceId owner = m.CreateVoice(s);
    auto shot = ConstantClip(0.4f, 10);
    m.PlayOneShot(owner, shot);
    MixFrames(m, 5);
    // The second shot starts 5 frames after the first. In the 9 frames mixed next, the first has 5
    // left and ends before output frame 5, while the second has one frame to go afterwards.
    m.PlayOneShot(owner, shot, 0.5f);
    auto out = MixFrames(m, 9);
    EXPECT_NEAR(Left(out, 0), 0.2f + 0.1f, 1e-6)
        << "both shots sound together, each at owner volume times its scale";
    EXPECT_NEAR(Left(out, 5), 0.1f, 1e-6) << "the first has ended";
    EXPECT_TRUE(m.HasOneShots(owner));
    EXPECT_FALSE(m.IsPlaying(owner)) << "one-shots are not the owner's clip";
    MixFrames(m, 1);
    EXPECT_FALSE(m.HasOneShots(owner));
    // Sounding one-shots count as voices too, so the count falls back to the owner alone once they
    // have ended.
    EXPECT_EQ(m.VoiceCount(), 1) << "ended one-shots leave the mixer";

    m.PlayOneShot(owner, shot);
    m.PlayOneShot(owner, shot);
    // Stop ends the owner's one-shots as well as its clip, and DestroyVoice takes them along, so
    // none can outlive its owner. Id 0 stands for no voice.
    m.Stop(owner);
    EXPECT_FALSE(m.HasOneShots(owner));
    m.PlayOneShot(owner, shot);
    m.DestroyVoice(owner);
    EXPECT_EQ(m.VoiceCount(), 0);
    EXPECT_EQ(m.PlayOneShot(owner, shot), 0u) << "no owner, no shot";
}

TEST(AudioMixer, ALoudSumIsLimitedBelowFullScaleButQuietSignalsPassUnchanged) {
    AudioMixer m;
    // Five clips at 0.9 and five at -0.9 cancel out. The eleven that follow add up to 9.9, far
    // above full scale, so the output shows the limiter at work on the sum.
    for (int i = 0; i < 10; ++i) m.Play(m.CreateVoice(), ConstantClip(i % 2 ? 0.9f : -0.9f, 10));
    m.Play(m.CreateVoice(), ConstantClip(0.9f, 10));
    for (int i = 0; i < 10; ++i) m.Play(m.CreateVoice(), ConstantClip(0.9f, 10));
    auto out = MixFrames(m, 1);
    EXPECT_GT(Left(out, 0), 0.9f);
    EXPECT_LE(Left(out, 0), 1.0f);
    EXPECT_LT(AudioMixer::Limit(2), 1.0f) << "still soft, not a hard clip";

    EXPECT_FLOAT_EQ(AudioMixer::Limit(0.5f), 0.5f);
    EXPECT_FLOAT_EQ(AudioMixer::Limit(-0.8f), -0.8f);
    // Sweeps the curve in steps of 0.01 and compares each value with the one before. A louder
    // input giving a quieter output would distort the sound, so the curve may flatten but not
    // fall.
    float previous = AudioMixer::Limit(-20);
    EXPECT_GE(previous, -1.0f);
    for (float x = -20; x <= 20; x += 0.01f) {
        float y = AudioMixer::Limit(x);
        ASSERT_GE(y, previous) << "the limiter never folds back, at " << x;
        ASSERT_LE(std::fabs(y), 1.0f) << x;
        previous = y;
    }
}

TEST(AudioMixer, PlayAndSeekKeepPositionsInsideTheClip) {
    AudioMixer m;
    VoiceId v = m.CreateVoice();
    auto ramp = RampClip(100);
    m.Play(v, ramp, 40);
    EXPECT_DOUBLE_EQ(m.Position(v), 40);
    m.Play(v, ramp, 500);
    // Play and Seek treat a position beyond the end differently: Play starts at 0, while Seek
    // stops at the last frame, 99 of 100. A negative seek goes to 0.
    EXPECT_DOUBLE_EQ(m.Position(v), 0) << "a start past the end starts at the start";
    m.Seek(v, 1000);
    EXPECT_DOUBLE_EQ(m.Position(v), 99);
    m.Seek(v, -3);
    EXPECT_DOUBLE_EQ(m.Position(v), 0);
    m.Play(v, nullptr);
    EXPECT_FALSE(m.IsPlaying(v));
}

}  // namespace
}  // namespace engine::test
