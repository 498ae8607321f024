/*
 * Forwards the game's requests to static methods of the Android activity class, and vibrations to
 * the engine's vibrator. A VibrationType passes through PlayVibration to one of the named methods,
 * and from there to VibrationAndroid, which chooses between a predefined effect and a plain pulse
 * by the stored API level. That level is shared by the whole process and keeps its default until
 * SetAndroidOSVersion is called.
 */
#include "platform/NativeUtils.h"

#include <limits>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/host/DeviceClasses.h"
#include "engine/host/NativeBridge.h"
#include "engine/host/Vibrator.h"

namespace {

int g_androidOSVersion = NativeUtils::DefaultAndroidOSVersion;

int ToMilliseconds(int64_t msec) {
    // Refused rather than narrowed: 3000000000 would not fit an int and could turn negative. Zero
    // passes.
    if (msec < 0 || msec > std::numeric_limits<int>::max())
        throw std::invalid_argument("vibration length out of range: " + std::to_string(msec) + " ms");
    return static_cast<int>(msec);
}

// Callers that only want the effect drop the result; those that need a typed value call the bridge
// directly.
engine::NativeResult Activity(const std::string& method, const engine::NativeArgs& args = {}) {
    return engine::NativeBridge::CallStatic(engine::DeviceClasses::kActivity, method, args);
}

// The cast drops the fraction, so 411.43 becomes 411.
int TruncatedActivityFloat(const char* method) {
    return static_cast<int>(engine::NativeBridge::CallStaticFloat(engine::DeviceClasses::kActivity, method));
}

}  // namespace

// DeviceOrientationChecker asks for this and the height in every frame without a screen change, so
// the cost of these calls counts per frame.
int NativeUtils::getWidth() { return TruncatedActivityFloat("getWidthPixels"); }
int NativeUtils::getHeight() { return TruncatedActivityFloat("getHeightPixels"); }
int NativeUtils::getPointWidth() { return TruncatedActivityFloat("getPointWidth"); }
int NativeUtils::getPointHeight() { return TruncatedActivityFloat("getPointHeight"); }
void NativeUtils::forceOrientationLandscape() { Activity("forceOrientationLandscape"); }
void NativeUtils::forceOrientationPortrait() { Activity("forceOrientationPortrait"); }

long long NativeUtils::systemClockTime() {
    // Integer division drops the remainder: 12999 gives 12.
    return engine::NativeBridge::CallStaticLong(engine::DeviceClasses::kActivity, "elapsedRealtime") / 1000;
}

// Asks the device on each call, then logs and returns the answer. It leaves the level that
// VibrationAndroid tests as it is; that one changes through SetAndroidOSVersion.
int NativeUtils::getAndroidApiLevel() {
    int level = engine::NativeBridge::CallStaticInt(engine::DeviceClasses::kActivity, "getApiLevel");
    engine::Log::Info("API level " + std::to_string(level));
    return level;
}

bool NativeUtils::enableReviewWindow() {
    return engine::NativeBridge::CallStaticBool(engine::DeviceClasses::kActivity, "enableReviewWindow");
}

void NativeUtils::reviewWindow(const std::string& appid) { Activity("reviewWindow", {appid}); }
void NativeUtils::InitNotification() { Activity("initNotification"); }
void NativeUtils::RegisterNotification() { Activity("registerNotification"); }

void NativeUtils::ScheduleNotification(int triggerInSeconds, const std::string& title,
                                       const std::string& message, int id) {
    // The arguments go over by position, so their order and types must match the activity's
    // method.
    Activity("scheduleNotification", {triggerInSeconds, title, message, id});
}

void NativeUtils::CancelAllNotifications() { Activity("cancelAllNotifications"); }

void NativeUtils::ShowAlert(const std::string& title, const std::string& message) {
    Activity("showAlert", {title, message});
}

void NativeUtils::PlayVibration(VibrationType vibrationType) {
    // There is no default case, so a compiler that checks switches can point out a type added to
    // the enum but not here.
    switch (vibrationType) {
        case VibrationType::Once:
            PlayVibrationOnce();
            break;
        case VibrationType::OnceStrong:
            PlayVibrationOnceStrong();
            break;
        case VibrationType::OnceWeak:
            PlayVibrationOnceWeak();
            break;
        case VibrationType::DoubleStrong:
            PlayVibrationDoubleStrong();
            break;
        case VibrationType::DoubleWeak:
            PlayVibrationDoubleWeak();
            break;
        case VibrationType::Triple:
            PlayVibrationTriple();
            break;
        case VibrationType::None:
            break;
    }
}

// In these four the effect is used from PredefinedEffectsVersion up and the length only below it,
// so changing the 20 here is not felt on newer devices.
void NativeUtils::PlayVibrationOnce() { VibrationAndroid(vEffectClick, 20); }
void NativeUtils::PlayVibrationOnceStrong() { VibrationAndroid(vEffectHClick, 50); }
void NativeUtils::PlayVibrationOnceWeak() { VibrationAndroid(vEffectTick, 10); }
void NativeUtils::PlayVibrationDoubleStrong() { VibrationAndroid(vEffectDClick, 80); }
// One long pulse each, not a pattern of several.
void NativeUtils::PlayVibrationDoubleWeak() { VibrationAndroid(vEffectOneShot, 100); }
// With the one-shot type the length counts at every API level.
void NativeUtils::PlayVibrationTriple() { VibrationAndroid(vEffectOneShot, 200); }

void NativeUtils::VibrationAndroid(const std::string& effectType, int64_t msec) {
    // Below level 26 the device has only vibrate(milliseconds), from 26 a one-shot effect of the
    // same length: both reach the sink as one pulse.
    if (effectType != vEffectOneShot && androidOSVersion() >= PredefinedEffectsVersion)
        engine::Vibrator::PlayEffect(effectType);
    else
        engine::Vibrator::Vibrate(ToMilliseconds(msec));
}

// Goes straight to the pulse, whatever the API level.
void NativeUtils::Vibration() { engine::Vibrator::Vibrate(ToMilliseconds(DefaultVibrationMilliseconds)); }

int NativeUtils::androidOSVersion() { return g_androidOSVersion; }
// Takes effect from the next vibration, as the level is read on each call.
void NativeUtils::SetAndroidOSVersion(int apiLevel) { g_androidOSVersion = apiLevel; }
