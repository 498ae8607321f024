#pragma once
// The climber. She wears the current avatar (an animated model from "Avatars/"), drives its
// animator, keeps her surface state with a counter of the surfaces she is on, notices roots,
// deadly parts and coins she touches, and reports a fail to the stage through a callback.
// She never moves herself: the stage's frame step, a grabbing farm hand and the goal glide do.
#include <functional>
#include <memory>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Content.h"
#include "engine/core/Object.h"
#include "engine/render/ParticleSystem.h"
#include "game/climb/StageTypes.h"

struct AvatarData;

class Girl : public engine::Component {
public:
    using FailAction = std::function<void(FailType)>;

    // Scene settings.
    std::shared_ptr<engine::Prefab> getCoinEffectTemplate;  // made where a coin is picked up
    std::shared_ptr<engine::Prefab> hitEffectTemplate;      // made where she hits a deadly part
    engine::Ref<engine::Transform> avatarPivot;             // parent of the avatar model
    engine::Ref<engine::ParticleSystem> frameOutEffect;     // shown when she falls out of the screen

    int stage = 0;
    engine::Ref<engine::Animator> animator;   // the current avatar model's
    FailAction failAction = [](FailType) {};  // does nothing until Initialize
    bool isFailed = false;
    bool isClimbing = false;
    GirlState girlState = GirlState::Default;
    int girlStateCounter = 0;     // surfaces she is on now
    bool IsTutorialStop = false;  // the tutorial root holds the world still

    bool IsFailed() const { return isFailed; }
    bool IsClimbing() const { return isClimbing; }
    GirlState GetGirlState() const { return girlState; }
    // The cause of the deadly part she touched last (Root before any).
    FailCause HitBy() const { return hitBy_; }
    float PositionY() const;

    void Initialize(int stage, FailAction failAction);
    // Wears the avatar of the save record's avatarId.
    void ChangeAvatar();
    void ChangeAvatar(const AvatarData& avatarData, bool isGacha);
    // The id of the costume she wears (0 before the first).
    int AvatarId() const { return avatarId; }
    void ChangeGirlState(GirlState nextState);
    void ChangeAngle(float angle);
    void Hold();
    void Climbing();
    void Fall();
    void Stand();
    void Fail(FailType failType);
    void Grabbed(engine::Transform* grabPivot);
    void Continue();
    void LastClimbing();
    void Goal();
    void ChangeAnimationSpeed(float speed);
    void ResetAnimationSpeed();
    // The avatar's animation event for a climbing step.
    void OnPlayClimbSE();

    void OnTriggerEnter2D(engine::Collider2D* other) override;

private:
    int avatarId = 0;
    FailCause hitBy_ = FailCause::Root;
    // On the current avatar's animator; nothing before she wears one.
    void SetTrigger(const std::string& trigger);
};
