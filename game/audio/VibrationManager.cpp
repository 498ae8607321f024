/*
 * Passes vibration requests on to the platform layer while one boolean, loaded at startup and
 * rewritten when the player's choice is saved, is true; otherwise they are dropped, not queued.
 */
#include "game/audio/VibrationManager.h"

#include "engine/core/Registry.h"
#include "game/data/Const.h"
#include "game/data/MelvraStorageManager.h"
#include "platform/NativeUtils.h"

void VibrationManager::Awake() {
    // When this returns true the settings are not read, and isEnable keeps its initial true.
    if (CheckInstance()) return;
    // The Play methods test this copy, not the stored value, so a write that bypasses SaveEnable
    // has no effect on them until Awake loads it again.
    isEnable =
        MelvraStorageManager::LoadOrDefault(MelvraStorageFilename::Settings_Data, Const::VibrationTag, true);
}

// Turning the switch off sends nothing to the device, so a vibration already requested is not
// cancelled here.
void VibrationManager::SaveEnable(bool enable) {
    MelvraStorageManager::Save(MelvraStorageFilename::Settings_Data, Const::VibrationTag, enable);
    isEnable = enable;
}

void VibrationManager::PlayVibrationOnce() {
    if (isEnable) NativeUtils::PlayVibrationOnce();
}
void VibrationManager::PlayVibrationOnceStrong() {
    if (isEnable) NativeUtils::PlayVibrationOnceStrong();
}
void VibrationManager::PlayVibrationOnceWeak() {
    if (isEnable) NativeUtils::PlayVibrationOnceWeak();
}
void VibrationManager::PlayVibrationDoubleStrong() {
    if (isEnable) NativeUtils::PlayVibrationDoubleStrong();
}
void VibrationManager::PlayVibrationDoubleWeak() {
    if (isEnable) NativeUtils::PlayVibrationDoubleWeak();
}
void VibrationManager::PlayVibrationTriple() {
    if (isEnable) NativeUtils::PlayVibrationTriple();
}
void VibrationManager::PlayVibration(VibrationType vibrationType) {
    if (isEnable) NativeUtils::PlayVibration(vibrationType);
}

// Animation events and button listeners call these by name.
RADISH_COMPONENT(VibrationManager, engine::Component) {
    // These strings are the lookup keys: if a C++ method is renamed, keep its string, or existing
    // events and listeners will no longer find it.
    t.Method("PlayVibrationOnce", &VibrationManager::PlayVibrationOnce)
        .Method("PlayVibrationOnceStrong", &VibrationManager::PlayVibrationOnceStrong)
        .Method("PlayVibrationOnceWeak", &VibrationManager::PlayVibrationOnceWeak)
        .Method("PlayVibrationDoubleStrong", &VibrationManager::PlayVibrationDoubleStrong)
        .Method("PlayVibrationDoubleWeak", &VibrationManager::PlayVibrationDoubleWeak)
        .Method("PlayVibrationTriple", &VibrationManager::PlayVibrationTriple)
        .Method("PlayVibration", &VibrationManager::PlayVibration)
        .Method("SaveEnable", &VibrationManager::SaveEnable);
}
