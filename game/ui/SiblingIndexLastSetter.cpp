/*
 * Moves its transform to the end of the sibling order once, in Start.
 */
#include "game/ui/SiblingIndexLastSetter.h"

#include "engine/core/Registry.h"
#include "engine/core/Transform.h"

void SiblingIndexLastSetter::Start() { transform()->SetAsLastSibling(); }

RADISH_COMPONENT(SiblingIndexLastSetter, engine::Component) {}
