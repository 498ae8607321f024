/*
 * Checks Animation, which plays clips by name or as a default clip, and one way of driving an
 * Animator from content data. Each test loads its assets, advances a TestWorld in steps of 0.05 s
 * and reads the result from the transform, the Puppet or the player itself. AnimJournal is shared
 * between tests, so a test that compares its whole content clears it first.
 */
#include <gtest/gtest.h>

#include "engine/anim/Animation.h"
#include "engine/core/Resources.h"
#include "tests/engine/anim/Puppet.h"
#include "tests/support/TestWorld.h"

namespace engine::test {
namespace {

TEST(Animation, PlaysClipsByNameOnceOrLooping) {
    TestWorld w(0.05f);
    AnimJournal().clear();
    GameObject* cam = GameObject::Create("CameraPivot");
    auto* puppet = cam->AddComponent<Puppet>();
    auto* anim = cam->AddComponent<Animation>();
    anim->clips = {Resources::Load<AnimationClip>("anim/Shake"), Resources::Load<AnimationClip>("anim/Idle")};
    ASSERT_TRUE(anim->clips[0] && anim->clips[1]);
    w.Step(2);
    EXPECT_FALSE(anim->isPlaying()) << "no default clip, nothing plays by itself";

    anim->Play("Shake");
    w.Step(2);
    EXPECT_TRUE(anim->IsPlaying("Shake"));
    EXPECT_NEAR(cam->transform()->localPosition().x, 0.2f, 1e-4);
    w.Step(4);  // 0.3 s: the end
    EXPECT_FALSE(anim->isPlaying());
    EXPECT_NEAR(cam->transform()->localPosition().x, 0.0f, 1e-4);
    EXPECT_EQ(AnimJournal(), std::vector<std::string>{"out"});

    anim->Play("Idle");
    w.Step(25);  // 1.25 s of a 0.5 s loop
    EXPECT_TRUE(anim->IsPlaying("Idle"));
    // Two passes and half of a third have run, and the third event falls in that half.
    EXPECT_EQ(puppet->counted, 3);
    anim->Play("Idle");  // already playing: not rewound
    // time() counts on over the passes; it does not drop back to the 0.25 s reached within the
    // clip.
    EXPECT_NEAR(anim->time(), 1.25, 1e-5);

    anim->Play("Goal");
    EXPECT_TRUE(w.LoggedContaining("no clip named 'Goal'"));
    EXPECT_TRUE(anim->IsPlaying("Idle"));
}

TEST(Animation, DefaultClipPlaysOnEachActivation) {
    TestWorld w(0.05f);
    GameObject* cam = GameObject::Create("CameraPivot");
    // Kept inactive while the clip is assigned, so the first activation already finds a default
    // clip.
    cam->SetActive(false);
    auto* anim = cam->AddComponent<Animation>();
    anim->clip = Resources::Load<AnimationClip>("anim/Shake");
    cam->SetActive(true);
    w.Step(7);
    EXPECT_FALSE(anim->isPlaying());
    cam->SetActive(false);
    cam->SetActive(true);
    // No step has run since SetActive, so activation itself must start the clip.
    EXPECT_TRUE(anim->IsPlaying("Shake"));
}

TEST(Animator, ContentListenersCanSetTriggers) {
    TestWorld w(0.05f);
    GameObject* go = GameObject::Create("Switch");
    go->AddComponent<Puppet>();
    auto* a = go->AddComponent<Animator>();
    a->controller = Resources::Load<AnimatorController>("anim/Root");
    Event pushed;
    PersistentListener l;
    l.target = go;
    l.type = "Animator";
    l.method = "SetTrigger";
    l.arg.kind = ArgKind::String;
    l.arg.s = "Show";
    pushed.persistent.push_back(l);
    // This comes before the animator's first step, so the trigger has to stay set until that step
    // takes it.
    pushed.Invoke();
    w.Step(1);
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Show"));
}

}  // namespace
}  // namespace engine::test
