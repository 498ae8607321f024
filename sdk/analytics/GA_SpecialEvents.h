#pragma once
// Stand-in for the GameAnalytics client's special-events component (its automatic events,
// which the desktop client does not raise), placed beside the main component.
#include "engine/core/Component.h"

class GA_SpecialEvents : public engine::Component {};
