#pragma once
// Stand-ins for the GameAnalytics client's scene components: the analytics manager creates the
// main one at start-up unless a scene already carries it, with the special-events component (the
// client's automatic events, which the desktop client does not raise) beside it. On the desktop
// they hold no state; the client itself is AnalyticsClients::GameAnalytics().
#include "engine/core/Component.h"

class GameAnalytics : public engine::Component {};

class GA_SpecialEvents : public engine::Component {};
