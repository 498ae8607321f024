#include "sdk/analytics/GA_SpecialEvents.h"

#include "engine/core/Registry.h"

RADISH_COMPONENT(GA_SpecialEvents, engine::Component) {}
