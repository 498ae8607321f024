#pragma once
// The collection picture of an avatar ("AvatarIcons/<templateName>") and its silhouette: every
// image below the icon's root turns black with its own alpha, the root's badge stays as it is.
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

struct AvatarData;

namespace AvatarIcon {

// The icon under `pivot`; null, with an error naming the row, when the sheet row names no
// icon that exists, so one bad row leaves a blank cell and not a broken screen.
engine::GameObject* Create(const AvatarData& avatarData, engine::Transform* pivot);
void Blacken(engine::GameObject& icon);

}  // namespace AvatarIcon
