/*
 * Exercises the parts that start or hold sound on behalf of something else: a timed schedule, a
 * camera check, a timeline and an advertisement break. Tests that need sound build their own
 * SoundWorld, set up the objects, step simulated frames and then look at the manager's effect
 * list, mostly by counting copies of a clip name. Schedules are filled in while their object is
 * inactive, because activation is what starts them. Times in the comments follow from 20 frames a
 * second, so one step is 0.05 s.
 */
#include <gtest/gtest.h>

#include "engine/anim/PlayableDirector.h"
#include "engine/anim/TimelineAsset.h"
#include "engine/audio/AudioListener.h"
#include "engine/render/Camera.h"
#include "game/audio/PlaySE.h"
#include "game/audio/PlaySEInMainCamera.h"
#include "game/audio/PlaySEPlayableAsset.h"
#include "sdk/AudioAdaper.h"
#include "tests/game/audio/SoundTestWorld.h"

namespace {

using sound_test::SoundWorld;

// Ended effects leave the list, so this counts the copies still held and not every play so far.
// Each name comparison adds 0 or 1.
size_t Copies(SoundWorld& w, const std::string& name) {
    size_t n = 0;
    for (auto& a : w.sound->SESourceList()) n += a.Name() == name;
    return n;
}

// A time of 0 makes an entry play once after its delay. Otherwise it repeats every interval
// seconds for that long, counted from the end of the delay.
SEInfo Info(float delay, float time, float interval, const char* file, int maxCount = 0) {
    SEInfo info;
    info.delay = delay;
    info.time = time;
    info.interval = interval;
    info.filename = file;
    info.maxCount = maxCount;
    return info;
}

TEST(SoundComponents, PlaySEPlaysEachEntryAfterItsDelayOnceOrRepeatedly) {
    SoundWorld w;  // 20 frames a second
    engine::GameObject* go = engine::GameObject::Create("Bird");
    // Activation starts the schedule, so the object stays inactive until seInfoArray is filled.
    go->SetActive(false);
    auto* play = go->AddComponent<PlaySE>();
    play->seInfoArray = {Info(0.5f, 0, 0, "tone"), Info(0.2f, 0.9f, 0.25f, "long")};
    EXPECT_EQ(play->seInfoArray[0].Filename(), "Sounds/SE/tone");
    go->SetActive(true);

    w.Step(4);  // 0.2 s: the repeating entry starts its timer
    EXPECT_EQ(Copies(w, "long"), 0u) << "the first repeat comes one interval after the delay";
    w.Step(5);  // 0.45 s
    EXPECT_EQ(Copies(w, "long"), 1u);
    EXPECT_EQ(Copies(w, "tone"), 0u);
    w.Step(1);  // 0.5 s
    EXPECT_EQ(Copies(w, "tone"), 1u);
    // Now at 2.0 s. The repeats came at 0.45, 0.70 and 0.95 s; a fourth at 1.20 s would fall after
    // the window closes at 1.1 s. All three copies are still sounding.
    w.StepSeconds(1.5f);
    EXPECT_EQ(Copies(w, "long"), 3u) << "repeats at 0.25, 0.5 and 0.75 s of its 0.9 s";

    // Becoming enabled again plays the schedule again.
    w.sound->StopSE();
    // StopSE has emptied the list, so the one "tone" found ten frames later, after its 0.5 s
    // delay, can only come from the new run.
    go->SetActive(false);
    go->SetActive(true);
    w.Step(10);
    EXPECT_EQ(Copies(w, "tone"), 1u);
}

TEST(SoundComponents, PlaySEHonoursTheCopyLimitAndStopsWithItsObject) {
    SoundWorld w;
    engine::GameObject* go = engine::GameObject::Create("Sparkle");
    go->SetActive(false);
    go->AddComponent<PlaySE>()->seInfoArray = {Info(0, 1, 0.1f, "long", 2), Info(0.5f, 0, 0, "tone")};
    go->SetActive(true);
    w.Step(6);  // ticks at 0.1 ... 0.3 s
    EXPECT_EQ(Copies(w, "long"), 2u) << "at most two copies at once";

    // Destroyed at 0.3 s, before the "tone" entry is due at 0.5 s. The following second runs well
    // past that moment.
    engine::Destroy(go);
    w.StepSeconds(1);
    EXPECT_EQ(Copies(w, "tone"), 0u) << "a destroyed component plays nothing more";
}

TEST(SoundComponents, PlaySEWithARepeatButNoIntervalSaysSoAndPlaysOnce) {
    SoundWorld w;
    engine::GameObject* go = engine::GameObject::Create("Broken");
    go->SetActive(false);
    // An interval of 0 could never use up the 1 s of repeating, so the component logs an error and
    // plays the entry a single time.
    go->AddComponent<PlaySE>()->seInfoArray = {Info(0, 1, 0, "long")};
    go->SetActive(true);
    w.Step(30);
    EXPECT_EQ(Copies(w, "long"), 1u);
    EXPECT_TRUE(w.LoggedContaining("PlaySE on Broken")) << "the error names the object";
}

TEST(SoundComponents, PlaySEInMainCameraPlaysOnlyWithinTheCamerasVerticalView) {
    SoundWorld w;
    engine::GameObject* cam = engine::GameObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    auto* camera = cam->AddComponent<engine::Camera>();
    // The orthographic size is half the view's height, so a camera at height 10 sees from 5 to 15.
    // The cases show that both edges count as inside.
    camera->orthographicSize = 5;
    cam->transform()->SetPosition({3, 10, -10});

    engine::GameObject* bird = engine::GameObject::Create("Bird");
    auto* play = bird->AddComponent<PlaySEInMainCamera>();
    engine::GameObject* pivot = engine::GameObject::Create("Beak");
    struct Case {
        float y;
        bool usePivot;
        bool plays;
    };
    const Case cases[] = {
        {10, false, true},     {15, false, true},   {5, false, true}, {15.01f, false, false},
        {4.99f, false, false}, {-10, false, false}, {12, true, true}, {16, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("height " + std::to_string(c.y) + (c.usePivot ? " of the pivot" : ""));
        // Clears the copy left by the previous case, which would otherwise be counted in this one.
        w.sound->StopSE();
        // The object itself stays out of view when the pivot is the one compared.
        bird->transform()->SetPosition({100, c.usePivot ? 100.0f : c.y, 0});
        // The pivot is moved in every case but handed over only when usePivot is set. In the case
        // {12, true}, the bird at height 100 would be silent, so the sound proves the pivot was
        // used.
        pivot->transform()->SetPosition({0, c.y, 0});
        play->sePivot = c.usePivot ? pivot->transform() : nullptr;
        play->OnPlaySEInMainCamera("long");
        play->OnPlaySEInMainCamera("long");
        EXPECT_EQ(Copies(w, "long"), c.plays ? 1u : 0u) << "one copy at a time";
    }
}

TEST(SoundComponents, ATimelineSoundClipPlaysItsEffectEachTimePlaybackEntersIt) {
    SoundWorld w;
    auto timeline = engine::Resources::Load<engine::TimelineAsset>("audio/Chimes");
    ASSERT_TRUE(timeline);
    engine::GameObject* go = engine::GameObject::Create("Gacha");
    auto* director = go->AddComponent<engine::PlayableDirector>();
    director->playableAsset = timeline;
    director->Play();

    w.Step(3);  // 0.15 s
    EXPECT_TRUE(w.sound->SESourceList().empty());
    w.Step(2);  // 0.25 s: inside the first clip
    EXPECT_EQ(Copies(w, "tone"), 1u);
    w.Step(2);  // still inside: no second play
    EXPECT_EQ(Copies(w, "tone"), 1u);
    w.Step(10);  // 0.85 s: inside the second clip
    EXPECT_EQ(Copies(w, "long"), 1u);
    w.sound->StopSE();
    // The list was emptied first, so the copy counted below is a new one. Four steps from 0.7 s
    // reach 0.9 s, past the start of the second clip.
    director->SetTime(0.7);  // back before the second clip: entering it again plays again
    w.Step(4);
    EXPECT_EQ(Copies(w, "long"), 1u);
}

TEST(SoundComponents, ATimelineSoundClipNeedsItsFileName) {
    PlaySEPlayableAsset asset = PlaySEPlayableAsset::FromJson({{"start", 0}, {"playSEFilename", "se_coin"}});
    EXPECT_EQ(asset.CreatePlayable()->PlaySEFilename(), "se_coin");
    // One object lacks the field and the other holds a number where text is needed. Both must be
    // refused with an error that names the field.
    for (const engine::Json& bad : {engine::Json{{"start", 0}}, engine::Json{{"playSEFilename", 3}}}) {
        try {
            PlaySEPlayableAsset::FromJson(bad);
            ADD_FAILURE() << "accepted " << bad.dump();
        } catch (const engine::ContentError& e) {
            EXPECT_NE(std::string(e.what()).find("playSEFilename"), std::string::npos) << e.what();
        }
    }
}

TEST(SoundComponents, AudioAdaperHoldsAllSoundAroundAnAdvertisement) {
    // Both functions must end the hold in the same way, so the whole scenario runs once for each,
    // in a new world.
    for (void (*resume)() : {&AudioAdaper::Reset, &AudioAdaper::SetGameSound}) {
        SoundWorld w;
        int ended = 0;
        w.sound->PlaySE("Sounds/SE/tone", [&] { ++ended; });
        w.sound->PlayBGM("theme");
        w.Step(2);
        AudioAdaper::Pause();
        EXPECT_TRUE(engine::AudioListener::pause());
        float at = w.sound->BGMSource()->time();
        // The 0.2 s "tone" has played for 0.1 s. A full second passes while held without ending
        // it, and the four frames after resuming cover the remaining 0.1 s.
        w.Step(20);
        EXPECT_EQ(ended, 0) << "a held effect is not over";
        EXPECT_FLOAT_EQ(w.sound->BGMSource()->time(), at);
        resume();
        EXPECT_FALSE(engine::AudioListener::pause());
        w.Step(4);
        EXPECT_EQ(ended, 1);
        EXPECT_GT(w.sound->BGMSource()->time(), at);
    }
}

}  // namespace
