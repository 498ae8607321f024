/*
 * Keeps a text value current and turns it into a number on demand. IntValue and FloatValue go
 * through ParsedValue, which reads DefaultValue, so asking for a number also looks for a remote
 * value and may cache and report it.
 */
#include "sdk/KelvixOnlineParam.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <optional>

#include "engine/core/Log.h"
#include "sdk/KelvixAnalyticsCalls.h"
#include "sdk/StaticOnlineParams.h"
#include "sdk/VxTools.h"
#include "util/Format.h"

// Members are initialised in declaration order, so defaultValue is copied before builtIn_ takes
// the string by move; swapping the two declarations would copy a moved-from string.
KelvixOnlineParam::KelvixOnlineParam(std::string key, std::string value, bool upload)
    : Key(std::move(key)), needUploadDirectly(upload), defaultValue(value), builtIn_(std::move(value)) {}

std::string KelvixOnlineParam::DefaultValue() {
    if (auto* tools = VxTools::Instance()) {
        std::string remote = tools->ConfigValueForKey(Key);
        // An empty answer counts as no remote value, and the cached or built-in text stays
        // current.
        if (!remote.empty()) UpdateValueByKey(remote);
    }
    return defaultValue;
}

void KelvixOnlineParam::UpdateValueByKey(const std::string& value) {
    defaultValue = value;
    if (needUploadDirectly) KelvixAnalyticsCalls::Umeng(Format("{0}_{1}", Key, value));
    StaticOnlineParams::SaveOnlineValue2Local(Key, value);
}

namespace {

std::optional<int> ParseInt(const std::string& text) {
    int value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be consumed: "12" gives 12, while "12.5", " 12" and a number too large
    // for int give nothing.
    if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

std::optional<float> ParseFloat(const std::string& text) {
    char* end = nullptr;
    float value = std::strtof(text.c_str(), &end);
    // The isfinite test drops "inf", "nan" and overflowing numbers, which strtof itself accepts.
    if (text.empty() || end != text.c_str() + text.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

}  // namespace

template <class T>
T KelvixOnlineParam::ParsedValue(std::optional<T> (*parse)(const std::string&), const char* what) {
    std::string text = DefaultValue();
    if (auto value = parse(text)) return *value;
    // A value that does not parse (a broken remote or cached value) counts as none given.
    if (auto builtIn = parse(builtIn_)) {
        engine::Log::Warning("online parameter " + Key + ": \"" + text + "\" is not " + what +
                             "; the built-in " + builtIn_ + " is used");
        return *builtIn;
    }
    throw KelvixOnlineParamError("online parameter " + Key + ": \"" + text + "\" is not " + what);
}

int KelvixOnlineParam::IntValue() { return ParsedValue<int>(ParseInt, "a whole number"); }

float KelvixOnlineParam::FloatValue() { return ParsedValue<float>(ParseFloat, "a number"); }
