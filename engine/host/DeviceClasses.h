#pragma once
// The game's own native classes on the device side, which the game calls through the native
// bridge and the desktop stand-in (engine/render/DesktopDevice.h) answers for: the game's
// activity (screen, orientation, uptime, API level, review window, notifications, alerts) and
// the share library, which reports a share's result by message to the object kShareResultObject.
namespace engine::DeviceClasses {

inline constexpr const char* kActivity = "com.kelvixgames.radish.RadishActivity";
inline constexpr const char* kShareLibrary = "com.kelvixgames.radish.ShareLibrary";
inline constexpr const char* kShareResultObject = "ShareManager";
inline constexpr const char* kShareResultMethod = "OnShareManagerResult";

}  // namespace engine::DeviceClasses
