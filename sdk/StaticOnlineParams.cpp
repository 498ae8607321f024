#include "sdk/StaticOnlineParams.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "sdk/VxTools.h"
#include "sdk/KelvixUtils.h"

using engine::Log;

void StaticOnlineParams::InitData() {
    for (KelvixOnlineParam* p : {&NewUserRVCountOnlineParams, &NewUserPassXLevelOnlineParams, &IntersADTimeCount,
                                 &IntersADStartTimeCount, &NameRegistration})
        if (std::find(onlineParamsList.begin(), onlineParamsList.end(), p) == onlineParamsList.end())
            onlineParamsList.push_back(p);
}

void StaticOnlineParams::InitAllGameParams() {
    for (KelvixOnlineParam* p : onlineParamsList) {
        std::string value = GetOnlineValueFromLocal(p->Key, p->DefaultValue());
        p->InitValue(value);
        Log::Info("[StaticOnlineParams] 初始化Umeng在线参数，本地缓存值key ：" + p->Key + " , value : " + value);
    }
}

void StaticOnlineParams::parseGameOnlineConfig() {
    Log::Info("[StaticOnlineParams] 开始解析Umeng回来的在线参数 ----------");
    auto* tools = VxTools::Instance();
    for (KelvixOnlineParam* p : onlineParamsList) {
        std::string v = tools ? tools->ConfigValueForKey(p->Key) : "";
        if (v.empty()) continue;
        Log::Info("[StaticOnlineParams] 拿到的Umeng在线参数， key ：" + p->Key + " , value : " + v);
        p->UpdateValueByKey(v);
    }
}

void StaticOnlineParams::SaveOnlineValue2Local(const std::string& key, const std::string& value) {
    KelvixUtils::SavePlayerPrefsStringByKeyValue(key, value);
}

std::string StaticOnlineParams::GetOnlineValueFromLocal(const std::string& key, const std::string& defaultValue) {
    return KelvixUtils::GetPlayerPrefsStringByKey(key, defaultValue);
}

void StaticOnlineParams::RestoreBuiltInDefaults() {
    onlineParamsList = {&NewUserAdsCountOnlineParams, &IV1_PerM_OnlineParam, &IV1_MinTimeL_OnlineParam,
                        &IV1_PreTimesN_OnlineParam,   &IV2_PerM_OnlineParam, &IV2_MinTimeL_OnlineParam,
                        &IV2_PreTimesN_OnlineParam};
    for (KelvixOnlineParam* p : {&NewUserAdsCountOnlineParams, &IV1_PreTimesN_OnlineParam, &IV1_PerM_OnlineParam,
                                 &IV1_MinTimeL_OnlineParam, &IV2_PreTimesN_OnlineParam, &IV2_PerM_OnlineParam,
                                 &IV2_MinTimeL_OnlineParam, &NewUserRVCountOnlineParams, &NewUserPassXLevelOnlineParams,
                                 &IntersADTimeCount, &IntersADStartTimeCount, &NameRegistration})
        p->InitValue(p->builtInValue());
}

RADISH_COMPONENT(StaticOnlineParams, engine::Component) {}
