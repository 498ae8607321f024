#pragma once
// One marker of the area map: a stage number, ticked once cleared, highlighted when it is the
// stage being played, with a reward icon on a future stage that earns an avatar.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
class Image;
class Sprite;
class Text;
}  // namespace engine

class AreaProgressNode : public engine::Component {
public:
    std::shared_ptr<engine::Sprite> currentSprite;  // picture of the current stage's node
    std::shared_ptr<engine::Sprite> clearedSprite;  // picture of a cleared stage's node
    engine::Ref<engine::Image> nodeImage;
    engine::Ref<engine::Text> text;  // the stage number
    engine::Ref<engine::GameObject> currentObject;
    engine::Ref<engine::GameObject> checkIcon;
    engine::Ref<engine::GameObject> rewardIcon;

    void Initialize(int stage, bool isCleared, bool isCurrent, bool hasReward);
};
