/*
 * Places the analytics start in the SDK layer's start sequence.
 */
#include "sdk/analytics/AnalyticsLayerStart.h"

#include "game/flow/VxTools.h"
#include "sdk/analytics/AnalyticsLayerHooks.h"
#include "sdk/analytics/KelvixAnalyticsManager.h"

namespace {

// Attaching is a side effect of initialising this constant, whose value is not read.
[[maybe_unused]] const auto kAttached =
    VxTools::sdkLayerStart.Attach(AnalyticsLayerStart::Run, AnalyticsLayerStart::kOrder);

}  // namespace

void AnalyticsLayerStart::Run() {
    // Tested at start time, so a hook filled after attaching still counts.
    if (AnalyticsLayerHooks::initAnalytics)
        AnalyticsLayerHooks::initAnalytics();
    else
        KelvixAnalyticsManager::Instance()->Init();
}
