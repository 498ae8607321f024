#include "sdk/KelvixOnlineParam.h"

#include <charconv>
#include <cstdlib>

#include "sdk/VxTools.h"
#include "sdk/KelvixAnalyticsCalls.h"
#include "sdk/StaticOnlineParams.h"
#include "util/Format.h"

KelvixOnlineParam::KelvixOnlineParam(std::string key, std::string value, bool upload)
    : Key(std::move(key)), needUploadDirectly(upload), defaultValue(value), builtIn_(std::move(value)) {}

std::string KelvixOnlineParam::DefaultValue() {
    if (auto* tools = VxTools::Instance()) {
        std::string remote = tools->ConfigValueForKey(Key);
        if (!remote.empty()) UpdateValueByKey(remote);
    }
    return defaultValue;
}

void KelvixOnlineParam::UpdateValueByKey(const std::string& value) {
    defaultValue = value;
    if (needUploadDirectly) KelvixAnalyticsCalls::Umeng(Format("{0}_{1}", Key, value));
    StaticOnlineParams::SaveOnlineValue2Local(Key, value);
}

int KelvixOnlineParam::IntValue() {
    std::string text = DefaultValue();
    int value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size())
        throw KelvixOnlineParamError("online parameter " + Key + ": \"" + text + "\" is not a whole number");
    return value;
}

float KelvixOnlineParam::FloatValue() {
    std::string text = DefaultValue();
    char* end = nullptr;
    float value = std::strtof(text.c_str(), &end);
    if (text.empty() || end != text.c_str() + text.size())
        throw KelvixOnlineParamError("online parameter " + Key + ": \"" + text + "\" is not a number");
    return value;
}
