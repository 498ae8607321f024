/*
 * Fills a per-world set of remotely tunable values, from the player preferences in one pass and
 * from the configuration that VxTools holds in the other. Both passes walk the same pointer list,
 * so the five parameters that InitData appends are reached only when it has run first.
 */
#include "sdk/StaticOnlineParams.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/core/World.h"
#include "sdk/KelvixUtils.h"
#include "sdk/VxTools.h"

using engine::Log;

StaticOnlineParams::Params& StaticOnlineParams::Current() {
    return engine::World::Current().System<Params>();
}

void StaticOnlineParams::InitData() {
    Params& params = Current();
    auto& list = params.onlineParamsList;
    // The search keeps the append idempotent: seven built-in entries plus these five give twelve,
    // and a second call adds nothing.
    for (KelvixOnlineParam* p :
         {&params.NewUserRVCountOnlineParams, &params.NewUserPassXLevelOnlineParams,
          &params.IntersADTimeCount, &params.IntersADStartTimeCount, &params.NameRegistration})
        if (std::find(list.begin(), list.end(), p) == list.end()) list.push_back(p);
}

void StaticOnlineParams::InitAllGameParams() {
    for (KelvixOnlineParam* p : Current().onlineParamsList) {
        // The built-in default is handed over as the fallback for a key with no cached value.
        std::string value = GetOnlineValueFromLocal(p->Key, p->DefaultValue());
        p->InitValue(value);
        Log::Info("[StaticOnlineParams] 初始化Umeng在线参数，本地缓存值key ：" + p->Key +
                  " , value : " + value);
    }
}

void StaticOnlineParams::parseGameOnlineConfig() {
    Log::Info("[StaticOnlineParams] 开始解析Umeng回来的在线参数 ----------");
    auto* tools = VxTools::Instance();
    for (KelvixOnlineParam* p : Current().onlineParamsList) {
        // Without a VxTools instance the text is empty, and an empty text is skipped, so the
        // parameter keeps the value it has.
        std::string v = tools ? tools->ConfigValueForKey(p->Key) : "";
        if (v.empty()) continue;
        Log::Info("[StaticOnlineParams] 拿到的Umeng在线参数， key ：" + p->Key + " , value : " + v);
        p->UpdateValueByKey(v);
    }
}

void StaticOnlineParams::SaveOnlineValue2Local(const std::string& key, const std::string& value) {
    KelvixUtils::SavePlayerPrefsStringByKeyValue(key, value);
}

std::string StaticOnlineParams::GetOnlineValueFromLocal(const std::string& key,
                                                        const std::string& defaultValue) {
    return KelvixUtils::GetPlayerPrefsStringByKey(key, defaultValue);
}

RADISH_COMPONENT(StaticOnlineParams, engine::Component) {}
