#include "game/climb/TriggerEventSender.h"

#include "engine/core/Registry.h"

// The events are the base type's fields.
RADISH_COMPONENT(TriggerEventSender, Trigger2DEventSender) {}
