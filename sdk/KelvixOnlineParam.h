#pragma once
// One online parameter: a named text value with a built-in default that the publisher's
// remote configuration may replace; a replaced value is cached on the device under its key.
// Values are read as numbers where they are used; text that is not a number is an error
// there (KelvixOnlineParamError names the key and the text).
#include <stdexcept>
#include <string>

struct KelvixOnlineParamError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class KelvixOnlineParam {
public:
    KelvixOnlineParam(std::string key, std::string defaultValue, bool needUploadDirectly);

    std::string Key;
    bool needUploadDirectly;
    std::string defaultValue;  // the current value

    // The current value, after taking a remote value when the configuration has one.
    std::string DefaultValue();
    // A remote value: becomes current, is reported (Key_value) and cached.
    void UpdateValueByKey(const std::string& value);
    // A cached value at start-up: becomes current, nothing else.
    void InitValue(const std::string& value) { defaultValue = value; }

    // DefaultValue() as a whole number / a number.
    int IntValue();
    float FloatValue();

    const std::string& builtInValue() const { return builtIn_; }

private:
    std::string builtIn_;
};
