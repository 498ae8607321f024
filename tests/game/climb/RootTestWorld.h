#pragma once
// A headless world for roots: roots built on the test root animator (a quarter second out, a
// quarter second in, raising the out and in events), and a timeline of what each one did.
#include <functional>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "game/audio/AnimationEventReceiver.h"
#include "game/climb/RadishRootParent.h"
#include "tests/support/TestWorld.h"

namespace root_test {

struct Mark {
    std::string what;  // "show", "out", "hide", "in"
    double time;
};

struct RootWorld : engine::test::TestWorld {
    // Builds a root of kind T; `setup` sets its fields before it wakes.
    template <class T>
    T* MakeRoot(const std::function<void(T&)>& setup = {}, const char* name = "Root") {
        engine::GameObject* go = engine::GameObject::Create(name);
        go->SetActive(false);
        auto* animator = go->AddComponent<engine::Animator>();
        animator->controller = engine::Resources::Load<engine::AnimatorController>("climb/root");
        auto* receiver = go->AddComponent<AnimationEventReceiver>();
        T* root = go->AddComponent<T>();
        root->animator = animator;
        root->animationEventReceiver = receiver;
        if (setup) setup(*root);
        go->SetActive(true);
        return root;
    }

    // Steps `seconds` frame by frame and lists when the root started showing and hiding and
    // when it was fully out and fully in, after the first frame ("start", when roots start).
    std::vector<Mark> Record(RadishRootParent* root, float seconds) {
        std::vector<Mark> marks;
        root->animationEventReceiver->onEvent1.AddListener([&] {
            marks.push_back({"out", engine::Time::time()});
        });
        root->animationEventReceiver->onEvent2.AddListener([&] {
            marks.push_back({"in", engine::Time::time()});
        });
        std::string shown;
        int frames = static_cast<int>(seconds / frameDelta);
        for (int i = 0; i < frames; ++i) {
            Step(1);
            if (i == 0) marks.push_back({"start", engine::Time::time()});
            engine::AnimatorStateInfo info = root->animator->GetCurrentAnimatorStateInfo(0);
            std::string now = info.IsName("Show") ? "show" : info.IsName("Hide") ? "hide" : "";
            if (!now.empty() && now != shown) marks.push_back({now, engine::Time::time()});
            shown = now;
        }
        root->animationEventReceiver->onEvent1.RemoveAllListeners();
        root->animationEventReceiver->onEvent2.RemoveAllListeners();
        return marks;
    }
};

// The waits of a timeline: each "hide" after the "out" before it, each "show" after the "in"
// before it (the first show after "start"), in order, as ("hide", seconds) or ("show", seconds).
inline std::vector<Mark> Waits(const std::vector<Mark>& marks) {
    std::vector<Mark> waits;
    double out = -1, in = 0;
    for (const Mark& m : marks) {
        if (m.what == "out") out = m.time;
        if (m.what == "in" || m.what == "start") in = m.time;
        if (m.what == "hide" && out >= 0) waits.push_back({"hide", m.time - out});
        if (m.what == "show") waits.push_back({"show", m.time - in});
    }
    return waits;
}

}  // namespace root_test
