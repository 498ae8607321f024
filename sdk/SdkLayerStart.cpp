// Joins the SDK layer to the start-up sequence when this library loads: VxTools' enterGame
// runs the ad layer's start (order 0), then the analytics layer's (attached by that library
// with a later order), whose steps that live in this layer are filled in here.
#include <memory>

#include "game/flow/GameInit.h"
#include "game/flow/VxTools.h"
#include "sdk/KelvixSDKManager.h"
#include "sdk/KelvixUtilsInner.h"
#include "sdk/StaticOnlineParams.h"
#include "sdk/VxiOSAdManager.h"
#include "sdk/analytics/AnalyticsLayerHooks.h"

namespace {

bool Attach() {
    VxTools::sdkLayerStart.Attach([] { KelvixSDKManager::Instance()->initAdsSDK(); });
    AnalyticsLayerHooks::initAnalytics = [] { KelvixSDKManager::Instance()->initAnalytics(); };
    AnalyticsLayerHooks::onlineParamsInitData = [] { StaticOnlineParams::InitData(); };
    AnalyticsLayerHooks::onlineParamsInit = [] { StaticOnlineParams::Init(); };
    AnalyticsLayerHooks::parseGameOnlineConfig = [] { StaticOnlineParams::parseGameOnlineConfig(); };
    AnalyticsLayerHooks::check2DaysLogin = [] { KelvixUtilsInner::Instance()->Check2DaysLogin(); };
    AnalyticsLayerHooks::saveFirstLoginTime = [] { KelvixUtilsInner::Instance()->SaveFirstLoginTime(); };
    GameInit::nameRegistration = [] { return StaticOnlineParams::NameRegistration.DefaultValue(); };
    GameInit::showAntiView = [](Action succeeded) {
        VxiOSAdManager* platform = VxiOSAdManager::Instance();
        auto token = std::make_shared<Multicast<>::Token>();
        *token = platform->onAntiSuccessHander.Attach([platform, token, succeeded] {
            platform->onAntiSuccessHander.Detach(*token);
            succeeded();
        });
        platform->ShowAntiView();
    };
    return true;
}

[[maybe_unused]] const bool kAttached = Attach();

}  // namespace
