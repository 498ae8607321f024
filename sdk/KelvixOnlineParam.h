#pragma once
// One online parameter: a named text value with a built-in default that the publisher's
// remote configuration may replace; a replaced value is cached on the device under its key.
// Values are read as numbers where they are used; a current value that is not a number (a
// broken remote or cached one) counts as none given: the built-in value is used, with a warning
// naming the key and the text. Only a built-in value that is no number either is an error
// (KelvixOnlineParamError names the key and the text).
#include <optional>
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
    template <class T>
    T ParsedValue(std::optional<T> (*parse)(const std::string&), const char* what);

    std::string builtIn_;
};
