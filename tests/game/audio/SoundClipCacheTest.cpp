#include <gtest/gtest.h>

#include "tests/game/audio/SoundTestWorld.h"

namespace {

using sound_test::SoundWorld;

TEST(SoundClipCache, ABareNameIsLookedUpInItsChannelsFolder) {
    SoundWorld w;
    w.Clip("Sounds/BGM/tone", 0.5f);  // the same name in two folders
    struct Case {
        const char* path;
        SoundType type;
        const char* same;  // the full path it stands for
    };
    const Case cases[] = {
        {"tone", SoundType::SE, "Sounds/SE/tone"},
        {"tone", SoundType::BGM, "Sounds/BGM/tone"},
        {"hello", SoundType::Voice, "Sounds/Voice/hello"},
        {"Sounds/SE/tone", SoundType::BGM, "Sounds/SE/tone"},  // a path is taken as it is
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        auto clip = w.sound->LoadAudioClip(c.path, c.type);
        ASSERT_NE(clip, nullptr);
        EXPECT_EQ(clip, engine::Resources::Load<engine::AudioClip>(c.same));
    }
    EXPECT_NE(w.sound->LoadAudioClip("tone", SoundType::SE), w.sound->LoadAudioClip("tone", SoundType::BGM));
    EXPECT_EQ(w.sound->LoadAudioClip("hello", SoundType::SE), nullptr) << "not in the effects folder";
}

TEST(SoundClipCache, ClipsAndMissesAreLoadedOncePerPath) {
    SoundWorld w;
    auto tone = w.sound->LoadAudioClip("Sounds/SE/tone", SoundType::SE);
    ASSERT_NE(tone, nullptr);
    EXPECT_EQ(w.sound->LoadAudioClip("Sounds/SE/missing", SoundType::SE), nullptr);

    // The files change on disk and the engine forgets what it loaded: the manager does not.
    w.Clip("Sounds/SE/tone", 1.0f);
    w.Clip("Sounds/SE/missing", 0.2f);
    engine::Resources::ClearCache();
    ASSERT_NE(engine::Resources::Load<engine::AudioClip>("Sounds/SE/missing"), nullptr)
        << "the file is loadable now";

    EXPECT_EQ(w.sound->LoadAudioClip("Sounds/SE/tone", SoundType::SE), tone);
    EXPECT_EQ(w.sound->LoadAudioClip("Sounds/SE/missing", SoundType::SE), nullptr)
        << "the miss was remembered";
    w.sound->PlaySE("Sounds/SE/missing");
    EXPECT_TRUE(w.sound->SESourceList().empty());

    // A bare name is completed before the cache is asked: the same remembered miss.
    EXPECT_EQ(w.sound->LoadAudioClip("missing", SoundType::SE), nullptr);
}

}  // namespace
