/*
 * Registers the logic manager as an engine component without any fields.
 */
#include "sdk/KelvixLogicManager.h"

#include "engine/core/Registry.h"

RADISH_COMPONENT(KelvixLogicManager, engine::Component) {}
