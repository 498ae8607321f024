#pragma once
// The device vibrator. Requests go to one sink: the desktop sink by default, a recording sink
// in tests. Lengths are milliseconds. Main thread only.
//
// Predefined effects are named as the platform names them: "EFFECT_CLICK", "EFFECT_DOUBLE_CLICK",
// "EFFECT_HEAVY_CLICK", "EFFECT_TICK". An unknown name throws std::invalid_argument.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class VibrationSink {
public:
    virtual ~VibrationSink() = default;
    virtual void Vibrate(int milliseconds) = 0;
    // Alternating pause and pulse lengths, starting with a pause (the platform's pattern form).
    virtual void VibratePattern(const std::vector<int>& pattern) = 0;
    virtual void PlayEffect(const std::string& effectName) = 0;
};

class Vibrator {
public:
    static void Vibrate(int milliseconds);
    static void Vibrate(const std::vector<int>& pattern);
    static void PlayEffect(const std::string& effectName);
    static bool IsKnownEffect(std::string_view effectName);

    // Null restores the desktop sink. Returns the previous sink.
    static std::shared_ptr<VibrationSink> SetSink(std::shared_ptr<VibrationSink> sink);
};

// Desktop: a rumble on the first haptic device SDL finds, but only once the application has
// initialised SDL (window mode); headless runs never open devices. Without a device each
// request is a debug log line. Patterns rumble for the sum of their pulses (SDL has no
// patterns); effects are short rumbles of fixed strength and length.
class DesktopVibrationSink : public VibrationSink {
public:
    ~DesktopVibrationSink() override;
    void Vibrate(int milliseconds) override;
    void VibratePattern(const std::vector<int>& pattern) override;
    void PlayEffect(const std::string& effectName) override;

private:
    bool Rumble(float strength, int milliseconds);
    void* haptic_ = nullptr;  // SDL_Haptic
    bool probed_ = false;
};

// Tests: keeps every request in order.
class RecordingVibrationSink : public VibrationSink {
public:
    struct Request {
        enum class Kind { OneShot, Pattern, Effect } kind;
        std::vector<int> lengths;  // one length, or the pattern
        std::string effect;
    };
    std::vector<Request> requests;

    void Vibrate(int milliseconds) override {
        requests.push_back({Request::Kind::OneShot, {milliseconds}, {}});
    }
    void VibratePattern(const std::vector<int>& pattern) override {
        requests.push_back({Request::Kind::Pattern, pattern, {}});
    }
    void PlayEffect(const std::string& effectName) override {
        requests.push_back({Request::Kind::Effect, {}, effectName});
    }
};

}  // namespace engine
