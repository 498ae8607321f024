#pragma once
// One cell of the costume collection. Three kinds: an owned costume (a tap wears it), one whose
// condition is met (no lock, the video icon; a tap offers it for a video) and a locked one (the
// lock; a tap opens its detail page). Every cell shows the costume's icon, black for a locked
// secret (`silhouette`) with the question mark over it, and the new badge while the costume was
// never worn. The worn cell has the frame.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "util/ActionExtensions.h"

namespace engine {
class Button;
}
class GameData;
struct AvatarData;

class AvatarNode : public engine::Component {
public:
    enum class Kind { Owned, Unlockable, Locked };

    engine::Ref<engine::Button> button;
    engine::Ref<engine::GameObject> lockObject;
    engine::Ref<engine::Transform> iconPivot;
    engine::Ref<engine::GameObject> newObject;     // the new badge
    engine::Ref<engine::GameObject> selectObject;  // the worn frame
    engine::Ref<engine::GameObject> silhouetteIcon;
    engine::Ref<engine::GameObject> adIcon;

    static Kind KindOf(const GameData& gameData, const AvatarData& avatarData);

    // `onClick` gets this cell's kind's action: the dialog decides what each kind does.
    void Initialize(const GameData& gameData, std::shared_ptr<AvatarData> avatarData, Action onClick);
    void SetWorn(bool worn);

    const std::shared_ptr<AvatarData>& Avatar() const { return avatarData; }
    int Id() const;
    Kind NodeKind() const { return kind; }

private:
    std::shared_ptr<AvatarData> avatarData;
    Kind kind = Kind::Locked;
};
