#pragma once
// The player's vibration switch and the gate in front of NativeUtils: with the switch off no
// request reaches the device. The switch is read from the settings file ("Vibration", default
// on) when the manager is created; a change takes effect for the next request. One instance
// lives on the persistent service object.
#include "platform/VibrationType.h"
#include "util/SceneSingleton.h"

class VibrationManager : public SceneSingleton<VibrationManager> {
public:
    void Awake() override;

    bool IsEnable() const { return isEnable; }
    // Stores the switch first (a failed write throws and leaves it unchanged), then sets it.
    void SaveEnable(bool enable);

    void PlayVibrationOnce();
    void PlayVibrationOnceStrong();
    void PlayVibrationOnceWeak();
    void PlayVibrationDoubleStrong();
    void PlayVibrationDoubleWeak();
    void PlayVibrationTriple();
    void PlayVibration(VibrationType vibrationType);

private:
    bool isEnable = true;
};
