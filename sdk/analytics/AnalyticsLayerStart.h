#pragma once
// The analytics layer's place in VxTools::sdkLayerStart: attached when this library loads,
// with an order that puts it after the ad layer (attached with the plain order 0). This
// library loads before the SDK library that depends on it, so attach order alone would run
// analytics first.
struct AnalyticsLayerStart {
    static constexpr int kOrder = 100;

    // AnalyticsLayerHooks::initAnalytics, or KelvixAnalyticsManager::Init when it is empty.
    static void Run();
};
