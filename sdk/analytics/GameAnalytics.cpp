/*
 * Registers both analytics components with the engine, listing no fields for either.
 */
#include "sdk/analytics/GameAnalytics.h"

#include "engine/core/Registry.h"

RADISH_COMPONENT(GameAnalytics, engine::Component) {}
RADISH_COMPONENT(GA_SpecialEvents, engine::Component) {}
