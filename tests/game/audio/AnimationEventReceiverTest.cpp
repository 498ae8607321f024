// The animation event receiver: entries reached from a clip's events, random picks that stay
// in range, and errors that name the animated object.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <stdexcept>
#include <string>

#include "engine/anim/Animation.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/host/Vibrator.h"
#include "game/audio/AnimationEventReceiver.h"
#include "game/audio/VibrationManager.h"
#include "tests/game/audio/SoundTestWorld.h"

namespace {

using engine::GameObject;
using sound_test::SoundWorld;

// A receiver on an animated object (the climber's test avatar controller, which has "RandomInt").
AnimationEventReceiver* MakeReceiver(const char* name = "Avatar", engine::Transform* parent = nullptr) {
    // The receiver is added after the Animator and its controller. No test here fills
    // receiver->animator, yet one reads it, so the receiver has to find the Animator on its own
    // object.
    GameObject* go = GameObject::Create(name);
    if (parent) go->transform()->SetParent(parent);
    go->AddComponent<engine::Animator>()->controller =
        engine::Resources::Load<engine::AnimatorController>("climb/girl_avatar");
    return go->AddComponent<AnimationEventReceiver>();
}

// A multiset ignores the order of the list but keeps duplicates, so two copies of one clip count
// as two. A plain set would hide an extra copy.
std::multiset<std::string> Sounding(const std::list<PlayingAudio>& list) {
    std::multiset<std::string> names;
    for (const PlayingAudio& a : list) names.insert(a.Name());
    return names;
}

TEST(AnimationEventReceiver, ClipEventsReachTheSoundAndEventEntries) {
    SoundWorld w;
    GameObject* go = GameObject::Create("Cheer");
    auto* receiver = go->AddComponent<AnimationEventReceiver>();
    int second = 0, third = 0;
    // The listeners are attached before Play, because the single step below is enough to fire the
    // clip's events.
    receiver->onEvent2.AddListener([&] { ++second; });
    receiver->onEvent3.AddListener([&] { ++third; });
    auto* animation = go->AddComponent<engine::Animation>();
    animation->clip = engine::Resources::Load<engine::AnimationClip>("climb/girl_cheer");
    ASSERT_TRUE(animation->clip);
    animation->Play("girl_cheer");
    w.Step(1);

    // Both effects and the voice start in the same frame. The volume check then separates the
    // events: "tone" carries its own 0.5, while "other" plays at full volume.
    EXPECT_EQ(Sounding(w.sound->SESourceList()), (std::multiset<std::string>{"tone", "other"}));
    for (const PlayingAudio& a : w.sound->SESourceList())
        EXPECT_FLOAT_EQ(a.uniqueVolume, a.Name() == "tone" ? 0.5f : 1.0f) << a.Name();
    EXPECT_EQ(Sounding(w.sound->VoiceSourceList()), (std::multiset<std::string>{"hello"}))
        << "voices come from the sound manager's voice folder";
    EXPECT_EQ(second, 1);
    EXPECT_EQ(third, 1);

    // The copy limit came with the event: two more "other" keep two copies.
    receiver->OnPlaySEMaxCount({"other", 2, 0});
    // The clip already started one "other". The first direct call brings it to two, which is the
    // limit, so this second call must not add a third.
    receiver->OnPlaySEMaxCount({"other", 2, 0});
    EXPECT_EQ(Sounding(w.sound->SESourceList()).count("other"), 2u);
}

TEST(AnimationEventReceiver, RandomIntStaysBelowItsMaximum) {
    SoundWorld w;
    // A fixed seed makes the draws repeatable. With three possible values and 300 draws, a missing
    // value points to the range and not to bad luck.
    engine::Random::InitState(7);
    AnimationEventReceiver* receiver = MakeReceiver();
    receiver->randomIntMin = 0;
    receiver->randomIntMax = 3;
    std::set<int> seen;
    for (int i = 0; i < 300; ++i) {
        receiver->OnRandomInt();
        seen.insert(receiver->animator->GetInteger("RandomInt"));
    }
    // Comparing whole sets checks both sides at once: 0 must turn up, and 3, the maximum, must
    // not. The range includes its minimum and excludes its maximum.
    EXPECT_EQ(seen, (std::set<int>{0, 1, 2}));

    // With both ends at 2, no number is at least 2 and below 2, so this case has to be settled
    // without an ordinary draw.
    receiver->randomIntMin = receiver->randomIntMax = 2;
    receiver->OnRandomInt();
    EXPECT_EQ(receiver->animator->GetInteger("RandomInt"), 2) << "an empty range writes its minimum";
}

TEST(AnimationEventReceiver, RandomSoundsComeFromTheIndexedListAndNothingPlaysOutsideTheLists) {
    SoundWorld w;
    engine::Random::InitState(11);
    AnimationEventReceiver* receiver = MakeReceiver();
    // The effects have lists 0 to 2 and the voices only list 0. Index 2 below therefore hits an
    // empty list for effects but lies beyond the end for voices.
    receiver->randomPlaySEFilenames = {{{"long"}}, {{"tone", "other"}}, {{}}};
    receiver->randomPlayVoiceFilenames = {{{"hello"}}};

    for (int index : {3, 4, -1, 2}) {  // beyond the lists, negative, an empty list
        receiver->OnPlayRandomSE(index);
        receiver->OnPlayRandomVoice(index);
        EXPECT_TRUE(w.sound->SESourceList().empty()) << index;
        EXPECT_TRUE(w.sound->VoiceSourceList().empty()) << index;
    }

    std::set<std::string> picked;
    for (int i = 0; i < 40; ++i) {
        receiver->OnPlayRandomSE(1);
        // New players join the end of the list, so back() is the effect just started. No frame is
        // stepped here, so earlier picks are not collected between calls.
        picked.insert(w.sound->SESourceList().back().Name());
    }
    EXPECT_EQ(picked, (std::set<std::string>{"tone", "other"}));
    receiver->OnPlayRandomVoice(0);
    EXPECT_EQ(Sounding(w.sound->VoiceSourceList()), (std::multiset<std::string>{"hello"}));
}

TEST(AnimationEventReceiver, AnIndexErrorOfAFirstEventListenerNamesTheAnimatedObject) {
    SoundWorld w;
    // The child gets a parent so that the expected text proves the full path is used:
    // "Farmer/Arm", then a space, then the listener's own message.
    AnimationEventReceiver* receiver = MakeReceiver("Arm", GameObject::Create("Farmer")->transform());
    receiver->onEvent1.AddListener([] { throw std::out_of_range("no step sound 4"); });
    try {
        receiver->OnEvent1();
        FAIL() << "the listener's error was swallowed";
    } catch (const std::out_of_range& e) {
        EXPECT_STREQ(e.what(), "Farmer/Arm no step sound 4");
    }

    // A runtime_error is not an out_of_range, so it must come through without the object's path in
    // front of it.
    AnimationEventReceiver* other = MakeReceiver("Leaf");
    other->onEvent1.AddListener([] { throw std::runtime_error("broken"); });
    // The inner handler checks the text and throws again, so that EXPECT_THROW can still check the
    // type. Without the rethrow the outer check would fail.
    EXPECT_THROW(
        {
            try {
                other->OnEvent1();
            } catch (const std::runtime_error& e) {
                EXPECT_STREQ(e.what(), "broken") << "other errors pass unchanged";
                throw;
            }
        },
        std::runtime_error);

    // Two entries make 0 and 1 the valid indexes. Index 1 raises its listener once, and index 2,
    // the first one past the end, must throw an error naming the object.
    other->eventArray.resize(2);
    int raised = 0;
    other->eventArray[1].AddListener([&] { ++raised; });
    other->OnEventArray(1);
    EXPECT_EQ(raised, 1);
    try {
        other->OnEventArray(2);
        FAIL() << "an index beyond eventArray was raised";
    } catch (const std::out_of_range& e) {
        EXPECT_NE(std::string(e.what()).find("Leaf"), std::string::npos) << e.what();
    }
}

TEST(AnimationEventReceiver, VibrationEntriesAskTheVibrationManager) {
    SoundWorld w;
    auto sink = std::make_shared<engine::RecordingVibrationSink>();
    // The sink is shared by the whole process, and SetSink hands back the one it replaces. That
    // one is kept so it can be put back at the end.
    auto previous = engine::Vibrator::SetSink(sink);
    GameObject::Create("Vibration")->AddComponent<VibrationManager>();
    AnimationEventReceiver* receiver = MakeReceiver();
    void (AnimationEventReceiver::*entries[])() = {
        &AnimationEventReceiver::OnPlayVibrationOnce,
        &AnimationEventReceiver::OnPlayVibrationOnceStrong,
        &AnimationEventReceiver::OnPlayVibrationOnceWeak,
        &AnimationEventReceiver::OnPlayVibrationDoubleStrong,
        &AnimationEventReceiver::OnPlayVibrationDoubleWeak,
        &AnimationEventReceiver::OnPlayVibrationTriple,
    };
    size_t expected = 0;
    for (auto entry : entries) {
        (receiver->*entry)();
        // Each entry must add exactly one request, the double and triple patterns included. The
        // count is raised before the comparison, so the first entry expects 1 and the sixth 6.
        EXPECT_EQ(sink->requests.size(), ++expected);
    }
    // Without this, later tests would go on recording into this test's sink.
    engine::Vibrator::SetSink(previous);
}

}  // namespace
