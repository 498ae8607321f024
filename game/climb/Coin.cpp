/*
 * Registers Coin as a component with no fields of its own.
 */
#include "game/climb/Coin.h"

#include "engine/core/Registry.h"

RADISH_COMPONENT(Coin, engine::Component) {}
