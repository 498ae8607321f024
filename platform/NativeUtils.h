#pragma once
// The game's bridge to the device. Screen, orientation, uptime, API level, the review window,
// notifications and the native alert are calls on the game's activity (DeviceClasses::kActivity)
// through the native bridge: on the desktop its stand-in answers them (DesktopDevice.h). Platform
// errors (NativeCallError) are not caught here. Main thread only.
//
// Vibration: six pulse kinds mapped onto the vibrator the
// way an Android device takes them. From API level 29 the first four kinds play the platform's
// predefined effects; below it, and always for DoubleWeak and Triple, each is one one-shot pulse
// of a fixed length. Requests go to engine::Vibrator's sink (the desktop rumble, or a recording
// sink in tests).
//
// The desktop has no API level: androidOSVersion() answers a setting, by default 29, the first
// level with predefined effects, since the desktop sink plays all four of them.
#include <cstdint>
#include <string>

#include "platform/VibrationType.h"

class NativeUtils {
public:
    // The screen's size in pixels and in points, truncated to whole numbers.
    static int getWidth();
    static int getHeight();
    static int getPointWidth();
    static int getPointHeight();
    static void forceOrientationLandscape();
    static void forceOrientationPortrait();
    // Whole seconds since the device started.
    static long long systemClockTime();
    // The platform's API level, also written to the log.
    static int getAndroidApiLevel();
    static bool enableReviewWindow();
    static void reviewWindow(const std::string& appid);

    static void InitNotification();
    static void RegisterNotification();
    static void ScheduleNotification(int triggerInSeconds, const std::string& title,
                                     const std::string& message, int id);
    static void CancelAllNotifications();
    // The alert the player must see (a full disk, a save that cannot be kept).
    static void ShowAlert(const std::string& title, const std::string& message);

    // A marker, not a platform effect: always a one-shot pulse.
    static inline const std::string vEffectOneShot = "EFFECT_DEFAULT_AMPLITUDE";
    static inline const std::string vEffectClick = "EFFECT_CLICK";
    static inline const std::string vEffectDClick = "EFFECT_DOUBLE_CLICK";
    static inline const std::string vEffectHClick = "EFFECT_HEAVY_CLICK";
    static inline const std::string vEffectTick = "EFFECT_TICK";

    static constexpr int DefaultAndroidOSVersion = 29;
    static constexpr int PredefinedEffectsVersion = 29;
    // The pulse of Vibration(): the engine has no default length of its own.
    static constexpr int64_t DefaultVibrationMilliseconds = 400;

    // None and values outside the enumeration do nothing.
    static void PlayVibration(VibrationType vibrationType);
    static void PlayVibrationOnce();          // EFFECT_CLICK, or 20 ms
    static void PlayVibrationOnceStrong();    // EFFECT_HEAVY_CLICK, or 50 ms
    static void PlayVibrationOnceWeak();      // EFFECT_TICK, or 10 ms
    static void PlayVibrationDoubleStrong();  // EFFECT_DOUBLE_CLICK, or 80 ms
    static void PlayVibrationDoubleWeak();    // always 100 ms
    static void PlayVibrationTriple();        // always 200 ms

    // The predefined effect named effectType when it is not vEffectOneShot and the API level is 29
    // or higher; otherwise one pulse of msec milliseconds.
    static void VibrationAndroid(const std::string& effectType, int64_t msec = 100);
    static void Vibration();

    static int androidOSVersion();
    static void SetAndroidOSVersion(int apiLevel);
};
