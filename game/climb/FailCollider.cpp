/*
 * Registers FailCollider and exposes its cause as a field.
 */
#include "game/climb/FailCollider.h"

#include "engine/core/Registry.h"

RADISH_COMPONENT(FailCollider, engine::Component) { t.Field("cause", &FailCollider::cause); }
