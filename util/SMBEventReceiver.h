#pragma once
// Raises events as the animator state it is attached to is entered, updated and left, for game
// code to listen to: animator->GetBehaviour<SMBEventReceiver>()->onStateEnter.AddListener(...).
// In a controller: "behaviours": ["SMBEventReceiver"]. (The engine's animators have no root
// motion or inverse kinematics passes, so there are no move or IK events.)
#include "engine/anim/StateMachineBehaviour.h"
#include "engine/core/Event.h"

class SMBEventReceiver : public engine::StateMachineBehaviour {
public:
    engine::Event onStateEnter;
    engine::Event onStateExit;
    engine::Event onStateUpdate;

    void OnStateEnter(engine::Animator&, const engine::AnimatorStateInfo&, int) override {
        onStateEnter.Invoke();
    }
    void OnStateUpdate(engine::Animator&, const engine::AnimatorStateInfo&, int) override {
        onStateUpdate.Invoke();
    }
    void OnStateExit(engine::Animator&, const engine::AnimatorStateInfo&, int) override {
        onStateExit.Invoke();
    }
};
