/*
 * Tests AudioSource as a game uses it: set fields, call Play and step the world. Each step hands
 * the sources' fields to the mixer and has the null device mix one frame's worth of sound, which
 * it keeps when capture is on. Tests therefore check either the reported time and playing state or
 * the loudness in the capture. Changes to fields are heard from the next step on, so a step stands
 * between a change and its check. The last test moves the audio system to an SDL device and back.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/core/Content.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "tests/engine/audio/AudioTestClips.h"
#include "tests/support/TestWorld.h"

namespace engine::test {
namespace {

constexpr float kFrame = 0.01f;  // 441 sample frames per world frame

AudioSource* MakeSource(std::shared_ptr<AudioClip> clip, bool playOnAwake = false) {
    GameObject* go = GameObject::Create("Speaker");
    go->SetActive(false);  // so the fields are set before the source wakes
    auto* s = go->AddComponent<AudioSource>();
    s->clip = std::move(clip);
    s->playOnAwake = playOnAwake;
    // Activation wakes the source, so this is where playOnAwake starts the clip.
    go->SetActive(true);
    return s;
}

// The loudest left sample the null device mixed since the last call.
float Loudest(NullAudioDevice& d) {
    float peak = 0;
    // Captured samples are interleaved stereo, so steps of 2 visit the left side. Clearing
    // afterwards makes the next call cover just the frames mixed since this one.
    for (size_t i = 0; i < d.captured().size(); i += 2) peak = std::max(peak, std::fabs(d.captured()[i]));
    d.ClearCapture();
    return peak;
}

TEST(AudioSource, HeadlessPlaybackAdvancesByFrameTimeAndAFinishedClipReadsNotPlaying) {
    TestWorld w(kFrame);
    auto* s = MakeSource(ConstantClip(0.5f, 22050));  // 0.5 s
    EXPECT_FALSE(AudioSystem::Get().usingRealDevice());
    s->Play();
    w.Step(20);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_NEAR(s->time(), 0.2f, 1e-4);
    // 51 frames are 0.51 s, one frame beyond the 0.5 s clip. Its time then reads 0 again.
    w.Step(31);
    EXPECT_FALSE(s->isPlaying());
    EXPECT_FLOAT_EQ(s->time(), 0);
}

TEST(AudioSource, TimeScaleDoesNotSlowSoundButPitchDoes) {
    TestWorld w(kFrame);
    auto* normal = MakeSource(ConstantClip(0.1f, 44100));
    auto* fast = MakeSource(ConstantClip(0.1f, 44100));
    fast->pitch = 2;
    // Game time stands still from here, so whatever progress the sources make comes from unscaled
    // time.
    Time::SetTimeScale(0);
    normal->Play();
    fast->Play();
    w.Step(25);
    EXPECT_NEAR(normal->time(), 0.25f, 1e-4);
    EXPECT_NEAR(fast->time(), 0.5f, 1e-4);
    // After 51 frames the source at pitch 2 has covered 1.02 s of its 1 s clip, the normal one
    // 0.51 s.
    w.Step(26);
    EXPECT_FALSE(fast->isPlaying()) << "twice the rate ends in half the time";
    EXPECT_TRUE(normal->isPlaying());
    Time::SetTimeScale(1);
}

TEST(AudioSource, ALoopNeverEndsAndItsTimeWraps) {
    TestWorld w(kFrame);
    auto* s = MakeSource(ConstantClip(0.1f, 44100));
    s->loop = true;
    s->Play();
    // 1.25 s of a 1 s loop is one wrap and 0.25 s.
    w.Step(125);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_NEAR(s->time(), 0.25f, 1e-4);
    s->loop = false;  // reaches the mixer in the next audio step
    // 0.25 s plus 0.76 s passes the end at 1 s, where the clip now stops instead of wrapping.
    w.Step(76);
    EXPECT_FALSE(s->isPlaying());
}

TEST(AudioSource, PauseHoldsTheSourceAndTheListenerPauseHoldsEverythingWithoutEndingIt) {
    TestWorld w(kFrame);
    auto* s = MakeSource(ConstantClip(0.1f, 44100));
    s->Play();
    w.Step(10);
    s->Pause();
    w.Step(10);
    EXPECT_FALSE(s->isPlaying()) << "a paused source does not read as playing";
    EXPECT_NEAR(s->time(), 0.1f, 1e-4);
    s->UnPause();
    w.Step(10);
    EXPECT_NEAR(s->time(), 0.2f, 1e-4);

    AudioListener::SetPause(true);
    EXPECT_TRUE(AudioListener::pause());
    w.Step(50);
    // Unlike Pause on the source itself, the listener's pause leaves isPlaying true while the time
    // holds.
    EXPECT_TRUE(s->isPlaying());
    EXPECT_NEAR(s->time(), 0.2f, 1e-4);
    AudioListener::SetPause(false);
    w.Step(10);
    EXPECT_NEAR(s->time(), 0.3f, 1e-4);
}

TEST(AudioSource, PlayRestartsAStoppedSourceStartsWhereTimeWasSet) {
    TestWorld w(kFrame);
    auto* s = MakeSource(ConstantClip(0.1f, 44100));
    s->Play();
    w.Step(30);
    s->Play();
    EXPECT_FLOAT_EQ(s->time(), 0) << "Play on a playing source starts over";
    w.Step(10);
    s->Pause();
    s->Play();
    EXPECT_FLOAT_EQ(s->time(), 0) << "and on a paused one";
    EXPECT_TRUE(s->isPlaying());
    s->Stop();
    EXPECT_FALSE(s->isPlaying());
    // On a stopped source the time is remembered as the start for the next Play: 0.5 s plus ten
    // frames gives 0.6 s. Play on a playing or paused source goes back to 0 instead.
    s->SetTime(0.5f);
    EXPECT_FLOAT_EQ(s->time(), 0.5f);
    s->Play();
    w.Step(10);
    EXPECT_NEAR(s->time(), 0.6f, 1e-4);
    s->SetTime(0.9f);
    w.Step(5);
    EXPECT_NEAR(s->time(), 0.95f, 1e-4) << "seeking while playing";
    s->SetTime(7);
    EXPECT_LT(s->time(), 1.0f) << "past the end is the last frame";
}

TEST(AudioSource, AHeadlessFrameMixesAtMostASecondHoweverLongItIs) {
    TestWorld w(kFrame);
    NullAudioDevice* device = AudioSystem::Get().nullDevice();
    ASSERT_TRUE(device);
    device->SetCapture(true);
    // Calls the device directly, so the long times reach it as given. Without the limit, 1e9 s
    // would ask for tens of billions of samples in one frame; each case must give exactly one
    // second of stereo.
    for (float dt : {1.0f, 5.0f, 1e9f}) {
        device->ClearCapture();
        device->Advance(dt);
        EXPECT_EQ(device->captured().size(), size_t{AudioMixer::kDefaultFrequency} * AudioMixer::kChannels)
            << dt << " s";
    }
}

TEST(AudioSource, VolumeMuteAndOutputGroupsShapeWhatIsHeard) {
    TestWorld w(kFrame);
    NullAudioDevice* device = AudioSystem::Get().nullDevice();
    ASSERT_TRUE(device);
    device->SetCapture(true);
    auto* s = MakeSource(ConstantClip(0.5f, 44100));
    s->loop = true;
    s->Play();
    w.Step(1);
    EXPECT_NEAR(Loudest(*device), 0.5f, 1e-6);

    // Clip 0.5, source volume 0.5 and SE 0.5 give 0.125. Halving Master as well gives 0.0625.
    s->volume = 0.5f;
    s->outputAudioMixerGroup = "SE";
    AudioSystem::Get().SetGroupVolume("SE", 0.5f);
    w.Step(1);
    EXPECT_NEAR(Loudest(*device), 0.125f, 1e-6);
    AudioSystem::Get().SetGroupVolume("Master", 0.5f);
    w.Step(1);
    EXPECT_NEAR(Loudest(*device), 0.0625f, 1e-6);
    EXPECT_FLOAT_EQ(AudioSystem::Get().GroupVolume("SE"), 0.5f);

    s->mute = true;
    w.Step(1);
    EXPECT_EQ(Loudest(*device), 0.0f);
    EXPECT_TRUE(s->isPlaying());

    s->mute = false;
    // With the unknown group, SE's factor drops out and Master's stays: 0.5 * 0.5 * 0.5 = 0.125.
    s->outputAudioMixerGroup = "Nowhere";
    w.Step(1);
    EXPECT_NEAR(Loudest(*device), 0.125f, 1e-6) << "an unknown group is Master";
    EXPECT_TRUE(w.LoggedContaining("no output group 'Nowhere'"));
    // Must warn and change no group. If the 0 reached Master, the last mix in this test would be
    // silent instead of 0.0625.
    AudioSystem::Get().SetGroupVolume("Nowhere", 0);
    EXPECT_TRUE(w.Logged(LogLevel::Warning, "Audio: no output group 'Nowhere'"));

    AudioListener::SetVolume(0.5f);
    w.Step(1);
    EXPECT_NEAR(Loudest(*device), 0.0625f, 1e-6);
}

TEST(AudioSource, OneShotsOverlapEachOtherAndTheClipAndStopEndsThemAll) {
    TestWorld w(kFrame);
    NullAudioDevice* device = AudioSystem::Get().nullDevice();
    device->SetCapture(true);
    auto* s = MakeSource(ConstantClip(0.1f, 44100));
    // 4410 frames last ten world frames. The first shot has played five when the second one, at
    // half scale, and the looping-free clip join it.
    auto shot = ConstantClip(0.2f, 4410);  // 0.1 s
    s->PlayOneShot(shot);
    w.Step(5);
    EXPECT_NEAR(Loudest(*device), 0.2f, 1e-6);
    s->PlayOneShot(shot, 0.5f);
    s->Play();
    w.Step(1);
    EXPECT_NEAR(Loudest(*device), 0.2f + 0.1f + 0.1f, 1e-6);
    w.Step(4);
    // Drops the frames in which the first shot still sounded; the next step then holds the second
    // shot at 0.1 and the clip at 0.1.
    device->ClearCapture();
    w.Step(1);
    EXPECT_NEAR(Loudest(*device), 0.1f + 0.1f, 1e-6) << "the first shot ended after its 0.1 s";
    s->Stop();
    EXPECT_FALSE(s->isPlaying());
    w.Step(1);
    EXPECT_EQ(Loudest(*device), 0.0f);

    s->PlayOneShot(shot);
    EXPECT_TRUE(s->isPlaying()) << "a sounding one-shot counts as playing";
    w.Step(11);
    EXPECT_FALSE(s->isPlaying());
}

TEST(AudioSource, EnablingPlaysOnAwakeDisablingStopsAndADisabledSourceStaysSilent) {
    TestWorld w(kFrame);
    auto* s = MakeSource(ConstantClip(0.1f, 44100), true);
    EXPECT_TRUE(s->isPlaying());
    s->SetEnabled(false);
    EXPECT_FALSE(s->isPlaying());
    s->Play();
    EXPECT_FALSE(s->isPlaying());
    EXPECT_TRUE(w.LoggedContaining("cannot play while disabled"));
    // playOnAwake applies at each enabling, not just the first, so the source starts again without
    // a call to Play.
    s->SetEnabled(true);
    EXPECT_TRUE(s->isPlaying());
    w.Step(10);
    // Assigning the field does nothing by itself; the source notices the new clip in the next step
    // and stops.
    s->clip = ConstantClip(0.1f, 44100);
    w.Step(1);
    EXPECT_FALSE(s->isPlaying()) << "a new clip stops the old one";

    auto* other = MakeSource(ConstantClip(0.1f, 44100));
    other->Play();
    // Compared as a difference, because the first source of this test may hold a voice too.
    int voices = AudioSystem::Get().mixer().VoiceCount();
    DestroyImmediate(other->gameObject());
    EXPECT_EQ(AudioSystem::Get().mixer().VoiceCount(), voices - 1);
    w.Step(1);
}

TEST(AudioSource, ContentSetsEveryFieldAndTheClipAsAnAsset) {
    TestWorld w(kFrame);
    auto root = w.dataDir / "content";
    std::filesystem::create_directories(root / "Sounds/BGM");
    auto clip = ConstantClip(0.0f, 4410);
    {
        // A tiny 16-bit silent WAV: only its existence and length matter here.
        std::ofstream f(root / "Sounds/BGM/quiet.wav", std::ios::binary);
        // Writes the lowest byte first, as WAV fields need; the second argument is the field's
        // width in bytes.
        auto put = [&](unsigned v, int bytes) {
            for (int i = 0; i < bytes; ++i) f.put(static_cast<char>((v >> (8 * i)) & 0xff));
        };
        f << "RIFF";
        put(36 + 8820, 4);
        f << "WAVEfmt ";
        // The format fields in order: chunk size 16, PCM, one channel, 44100 frames per second,
        // 88200 bytes per second, 2 bytes per frame, 16 bits. The 4410 samples of 2 bytes make the
        // 8820 used for the sizes.
        put(16, 4), put(1, 2), put(1, 2), put(44100, 4), put(88200, 4), put(2, 2), put(16, 2);
        f << "data";
        put(8820, 4);
        for (int i = 0; i < 4410; ++i) put(0, 2);
    }
    // The block above has ended and closed the file, so its bytes are on disk before the loader
    // opens it.
    auto roots = Resources::Roots();
    Resources::SetRoots({root});
    Prefab p;
    p.file = "Speaker.prefab.json";
    p.json = Content::ParseJson(R"({"name": "Speaker", "components": [{"type": "AudioSource",
        "clip": {"asset": "Sounds/BGM/quiet"}, "volume": 0.5, "pitch": 1.5, "loop": true, "mute": true,
        "playOnAwake": true, "ignoreListenerPause": true, "outputAudioMixerGroup": "BGM"}]})",
                                p.file);
    GameObject* go = Content::Instantiate(p);
    // The clip was loaded during Instantiate, so the roots can go back before the checks.
    Resources::SetRoots(roots);
    auto* s = go->GetComponent<AudioSource>();
    ASSERT_TRUE(s && s->clip);
    EXPECT_NEAR(s->clip->length(), 0.1f, 1e-6);
    EXPECT_FLOAT_EQ(s->volume, 0.5f);
    EXPECT_FLOAT_EQ(s->pitch, 1.5f);
    EXPECT_TRUE(s->loop && s->mute && s->ignoreListenerPause);
    EXPECT_EQ(s->outputAudioMixerGroup, "BGM");
    EXPECT_TRUE(s->isPlaying()) << "playOnAwake";
}

TEST(AudioSystem, TheSoundCardIsUsedOnRequestAndANullDeviceWhenThereIsNone) {
    TestWorld w(kFrame);
    const char* saved = std::getenv("SDL_AUDIODRIVER");
    // Copied now, because the setenv calls below may change or free the text that getenv points
    // to. Afterwards the pointer serves merely to tell whether the variable was set.
    std::string previous = saved ? saved : "";
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    AudioSystem::UseDevice(true);
    EXPECT_FALSE(AudioSystem::Get().usingRealDevice());
    EXPECT_TRUE(w.LoggedContaining("Audio: no sound device"));

    setenv("SDL_AUDIODRIVER", "dummy", 1);  // SDL's silent driver: a real device with its own thread
    AudioSystem::UseDevice(true);
    EXPECT_TRUE(AudioSystem::Get().usingRealDevice());
    auto* s = MakeSource(ConstantClip(0.1f, 441));
    s->Play();
    w.Step(2);
    // The source made above is still alive here, so the switch back happens with a source in use.
    AudioSystem::UseDevice(false);
    EXPECT_FALSE(AudioSystem::Get().usingRealDevice());
    // A variable that was not set is removed rather than set to something, so later tests see the
    // same environment as before.
    if (saved)
        setenv("SDL_AUDIODRIVER", previous.c_str(), 1);
    else
        unsetenv("SDL_AUDIODRIVER");
}

}  // namespace
}  // namespace engine::test
