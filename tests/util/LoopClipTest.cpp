/*
 * Plays a timeline whose stretch from 1 s to 2 s repeats until WaitTimeline is triggered, and
 * checks the director's time after counted steps. A last test covers binding scene objects to
 * timeline streams by name.
 */
#include <gtest/gtest.h>

#include "engine/anim/PlayableDirector.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "tests/support/TestWorld.h"
#include "util/PlayableDirectorExtensions.h"
#include "util/WaitTimeline.h"

namespace {

using engine::GameObject;
using engine::PlayableDirector;

// Steps of 0.05 s make 20 steps a second, so step counts convert directly into timeline times. The
// director and the WaitTimeline sit on the same object.
struct LoopWorld : engine::test::TestWorld {
    LoopWorld() : TestWorld(0.05f) {
        GameObject* go = GameObject::Create("Cutscene");
        director = go->AddComponent<PlayableDirector>();
        wait = go->AddComponent<WaitTimeline>();
        director->playableAsset = engine::Resources::Load<engine::TimelineAsset>("util/WaitLoop");
    }
    PlayableDirector* director;
    WaitTimeline* wait;
};

TEST(LoopClip, ReplaysItsStretchUntilReleasedThenLetsPlaybackThroughOnce) {
    LoopWorld w;
    ASSERT_TRUE(w.director->playableAsset);
    w.director->Play();
    w.Step(200);  // 10 s: the stretch from 1 s to 2 s has begun again nine times
    EXPECT_TRUE(w.director->isPlaying());
    EXPECT_NEAR(w.director->time(), 1.0, 1e-6);
    w.Step(10);
    EXPECT_NEAR(w.director->time(), 1.5, 1e-6);

    w.wait->SetTrigger(true);
    // From 1.5 s, 11 steps add 0.55 s and reach 2.05 s. Without the trigger, playback would have
    // gone back to 1 s on the way.
    w.Step(11);  // past 2 s once
    EXPECT_NEAR(w.director->time(), 2.05, 1e-6);
    EXPECT_FALSE(w.wait->Trigger()) << "cleared for the next loop";
    w.Step(20);
    EXPECT_FALSE(w.director->isPlaying()) << "the timeline ran to its end";
}

TEST(LoopClip, StoppingInsideTheStretchDoesNotJumpBack) {
    LoopWorld w;
    w.director->Play();
    w.Step(30);  // 1.5 s
    w.director->Pause();
    EXPECT_NEAR(w.director->time(), 1.5, 1e-6);
    w.director->Resume();
    w.director->Stop();
    EXPECT_EQ(w.director->time(), 0);
}

TEST(PlayableDirectorExtensions, BindsAnExistingStreamOnly) {
    LoopWorld w;
    GameObject* girl = GameObject::Create("Girl");
    // BindName takes the stream name from the object itself, here Girl. Bind is given the name,
    // and for an unknown stream it returns false, leaves no binding and logs the reason.
    EXPECT_TRUE(PlayableDirectorExtensions::BindName(*w.director, *girl->transform()));
    EXPECT_EQ(w.director->GetGenericBinding("Girl"), girl);
    GameObject* other = GameObject::Create("Other");
    EXPECT_FALSE(PlayableDirectorExtensions::Bind(*w.director, "Boy", *other->transform()));
    EXPECT_EQ(w.director->GetGenericBinding("Boy"), nullptr);
    EXPECT_TRUE(w.LoggedContaining("the timeline has no stream 'Boy'"));
}

}  // namespace
