#pragma once
// Stand-in for the GameAnalytics client's main scene component: the analytics manager creates
// one at start-up unless a scene already carries it. On the desktop it holds no state; the
// client itself is AnalyticsClients::GameAnalytics().
#include "engine/core/Component.h"

class GameAnalytics : public engine::Component {};
