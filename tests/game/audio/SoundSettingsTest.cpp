/*
 * Checks how the switches and volumes of each channel reach the players and how they are kept in
 * the settings file. A switch set with EnabledSound applies to players started afterwards, while
 * the SaveEnabled calls also store it and mute music or effects already sounding. Stored values
 * are held in memory too, so tests that are about the file call Reset before they load a value or
 * make the manager that reads it.
 */
#include <gtest/gtest.h>

#include "engine/core/Content.h"
#include "tests/game/audio/SoundTestWorld.h"

namespace {

using File = MelvraStorageFilename;
using sound_test::SoundWorld;

TEST(SoundSettings, ASwitchedOffChannelPlaysMutedAndStillCallsBack) {
    SoundWorld w;
    w.sound->PlaySE("Sounds/SE/long");
    w.sound->EnabledSound(SoundType::SE, false);
    EXPECT_FALSE(w.sound->IsEnabled(SoundType::SE));
    EXPECT_FALSE(w.SE(0).audioSource->mute) << "a player already sounding keeps its state";

    int ended = 0;
    w.sound->PlaySE("Sounds/SE/tone", [&] { ++ended; });
    EXPECT_TRUE(w.SE(1).audioSource->mute);
    EXPECT_TRUE(w.SE(1).IsPlaying()) << "muted, not stopped";
    // The tone lasts 0.2 s, which is 4 frames. Six leave some room, and the callback must still
    // have run exactly once.
    w.Step(6);
    EXPECT_EQ(ended, 1);

    w.sound->EnabledSound(SoundType::Voice, false);
    w.sound->PlayVoice("hello");
    EXPECT_TRUE(w.sound->VoiceSourceList().front().audioSource->mute);
    w.sound->EnabledSound(SoundType::BGM, false);
    w.sound->PlayBGM("theme");
    EXPECT_TRUE(w.sound->BGMSource()->mute);

    // UpdateMute applies the switches to music, effects and voices, but not to looped effects.
    engine::AudioSource* loop = w.sound->PlaySELoop("Sounds/SE/other");
    w.sound->EnabledSound(SoundType::SE, true);
    w.sound->EnabledSound(SoundType::Voice, true);
    w.sound->EnabledSound(SoundType::BGM, true);
    // Muted by hand against the switch, which is on: if UpdateMute covered looped effects, it
    // would clear this.
    loop->mute = true;
    w.sound->UpdateMute();
    EXPECT_FALSE(w.SE(0).audioSource->mute);
    EXPECT_FALSE(w.sound->VoiceSourceList().front().audioSource->mute);
    EXPECT_FALSE(w.sound->BGMSource()->mute);
    EXPECT_TRUE(loop->mute);
}

TEST(SoundSettings, SavedSwitchesMuteAtOnceAndAreReadBackByTheNextManager) {
    SoundWorld w;
    w.sound->PlayBGM("theme");
    w.sound->PlaySE("Sounds/SE/long");
    engine::AudioSource* loop = w.sound->PlaySELoop("Sounds/SE/other");

    w.sound->SaveEnabledBGM(false);
    w.sound->SaveEnabledSE(false);
    EXPECT_TRUE(w.sound->BGMSource()->mute);
    EXPECT_TRUE(w.SE(0).audioSource->mute);
    EXPECT_FALSE(loop->mute) << "looped effects are left as they are";
    w.sound->SaveVolumeBGM(0.25f);
    w.sound->SaveVolumeSE(0.5f);
    w.sound->ChangeVolumeVoice(0.75f);
    w.sound->SaveVolumeVoice();  // the current volume
    // Written straight to storage without telling the current manager; the next one must still
    // pick it up.
    MelvraStorageManager::Save(File::Settings_Data, SoundManager::EnabledVoiceTag, false);

    EXPECT_FALSE(MelvraStorageManager::Load<bool>(File::Settings_Data, "EnabledBGM"));
    EXPECT_FLOAT_EQ(MelvraStorageManager::Load<float>(File::Settings_Data, "VolumeVoice"), 0.75f);

    // A later run: the file is read again by a new manager.
    engine::DestroyImmediate(w.sound->gameObject());
    MelvraStorageManager::Reset();
    // w.sound still holds the address of the destroyed manager, so from here on the test works
    // through next. SE() and Players() go through w.sound and must not be called.
    SoundManager* next = w.MakeManager();
    EXPECT_FALSE(next->IsEnabled(SoundType::BGM));
    EXPECT_FALSE(next->IsEnabled(SoundType::SE));
    EXPECT_FALSE(next->IsEnabled(SoundType::Voice));
    EXPECT_FLOAT_EQ(next->GetVolume(SoundType::BGM), 0.25f);
    EXPECT_FLOAT_EQ(next->GetVolume(SoundType::SE), 0.5f);
    EXPECT_FLOAT_EQ(next->GetVolume(SoundType::Voice), 0.75f);

    next->SaveEnabledSE(true);
    MelvraStorageManager::Reset();
    EXPECT_TRUE(MelvraStorageManager::Load<bool>(File::Settings_Data, "EnabledSE")) << "written to the file";
}

TEST(SoundSettings, WithNothingStoredTheConfiguredValuesStand) {
    // No manager is made up front, because the stored volume has to be in the file before the
    // prefab's manager is created. w.sound stays null here.
    SoundWorld w(0.05f, false);
    MelvraStorageManager::Save(File::Settings_Data, SoundManager::VolumeSETag, 0.2f);
    MelvraStorageManager::Reset();
    // SoundWorld writes nothing but clips, so this prefab is found through the earlier content
    // roots kept behind the test's own.
    auto prefab = engine::Resources::Load<engine::Prefab>("audio/ConfiguredSound");
    ASSERT_TRUE(prefab);
    auto* sound = engine::Instantiate(prefab)->GetComponent<SoundManager>();
    ASSERT_NE(sound, nullptr);
    EXPECT_FLOAT_EQ(sound->GetVolume(SoundType::BGM), 0.7f);
    EXPECT_FLOAT_EQ(sound->GetVolume(SoundType::SE), 0.2f) << "a stored value wins";
    EXPECT_FLOAT_EQ(sound->GetVolume(SoundType::Voice), 0.6f);
    EXPECT_FALSE(sound->IsEnabled(SoundType::Voice));
    EXPECT_TRUE(sound->IsEnabled(SoundType::BGM));
}

// A player's volume is the channel's times its own, also for players already running: 0.6 * 0.5 =
// 0.3 for the effect and 0.6 * 0.25 = 0.15 for the loop.
TEST(SoundSettings, ChannelVolumesScaleEachPlayersOwnVolume) {
    SoundWorld w;
    w.sound->PlayBGM("theme", 0.5f);
    w.sound->PlaySE("Sounds/SE/long", 0, 0.5f);
    w.sound->PlayVoice("hello", 0, 0.4f);
    engine::AudioSource* loop = w.sound->PlaySELoop("Sounds/SE/other", 0.25f);

    w.sound->ChangeVolume(SoundType::SE, 0.6f);
    EXPECT_FLOAT_EQ(w.SE(0).audioSource->volume, 0.3f);
    EXPECT_FLOAT_EQ(loop->volume, 0.15f);
    w.sound->ChangeVolume(SoundType::Voice, 0.5f);
    EXPECT_FLOAT_EQ(w.sound->VoiceSourceList().front().audioSource->volume, 0.2f);
    w.sound->ChangeVolume(SoundType::BGM, 0.8f);
    EXPECT_FLOAT_EQ(w.sound->BGMSource()->volume, 0.4f);
    w.sound->ChangeVolumeUniqueBGM(0.25f);
    EXPECT_FLOAT_EQ(w.sound->UniqueBGMVolume(), 0.25f);
    EXPECT_FLOAT_EQ(w.sound->BGMSource()->volume, 0.2f);

    // The music volume slider at zero mutes the music, and above zero unmutes it.
    w.sound->ChangeVolumeBGM(0);
    EXPECT_TRUE(w.sound->BGMSource()->mute);
    w.sound->ChangeVolumeBGM(0.1f);
    EXPECT_FALSE(w.sound->BGMSource()->mute);

    // No frame has run, so the long effect is still at index 0 and this one is at 1. Looped
    // effects are kept in another container and do not shift the index.
    w.sound->PlaySE("Sounds/SE/tone", 0, 0.5f);
    EXPECT_FLOAT_EQ(w.SE(1).audioSource->volume, 0.3f) << "new effects take the channel volume";
}

}  // namespace
