#pragma once
// What the costume screens ask of the stage they open over: the climber changes costume, and
// the way to the gacha. The stage's GameManager is one; the screens hold it as a weak handle.
#include "engine/core/Component.h"

struct AvatarData;

class StageController : public engine::Component {
public:
    virtual void ChangeAvatar(const AvatarData& avatarData, bool isGacha) = 0;
    virtual void OnTransitionGacha() = 0;
};
