#pragma once
// The publisher SDK's native classes that the game calls through the native bridge, and that the
// desktop stand-in answers for.
namespace engine::PublisherClasses {

inline constexpr const char* kSdkManager = "com.kelvix.ormelo.OMSDKManager";
inline constexpr const char* kActivity = "com.kelvixgames.KelvixActivity";

}  // namespace engine::PublisherClasses
