/*
 * Connects the Tenjin client of this component's own API key on start and again when the pause
 * callback reports a resume; going into pause does nothing.
 */
#include "sdk/analytics/TenjinManager.h"

#include "engine/core/Registry.h"
#include "sdk/analytics/AnalyticsClients.h"
#include "sdk/analytics/AnalyticsKeys.h"

const std::string& TenjinManager::TENJIN_API_KEY() { return AnalyticsKeys::TenjinManagerKey(); }

void TenjinManager::Start() { TenjinConnect(); }

void TenjinManager::OnApplicationPause(bool paused) {
    if (!paused) TenjinConnect();
}

void TenjinManager::TenjinConnect() { AnalyticsClients::Tenjin(TENJIN_API_KEY()).Connect(); }

RADISH_COMPONENT(TenjinManager, engine::Component) {}
