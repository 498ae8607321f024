#pragma once
// One page of the collection's detail view, for a costume not owned yet: its name ("？？？" for
// a secret), how it is obtained, how far the player is (a count and a gauge, while the
// condition is not met), the video button once it is met and the way to the gacha for a gacha
// costume. The icon is black for a secret.
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "util/ActionExtensions.h"

namespace engine {
class Button;
class Text;
}  // namespace engine
class GameData;
class GaugeX;
struct AvatarData;

class AvatarDetail : public engine::Component {
public:
    static inline const std::string SilhouetteName = "？？？";
    static constexpr float GaugeSeconds = 0.5f;

    engine::Ref<engine::Text> nameText;
    engine::Ref<engine::Text> acquisitionConditionText;
    engine::Ref<engine::Text> progressText;
    engine::Ref<GaugeX> progressGauge;
    engine::Ref<engine::Button> transitionToGachaButton;
    engine::Ref<engine::Button> adButton;
    engine::Ref<engine::Transform> avatarIconPivot;
    engine::Ref<engine::GameObject> silhouetteIcon;

    void Initialize(const GameData& gameData, std::shared_ptr<AvatarData> avatarData,
                    Action transitionToGacha, Action onClickAd);

    const std::shared_ptr<AvatarData>& Avatar() const { return avatarData; }

private:
    std::shared_ptr<AvatarData> avatarData;
};
