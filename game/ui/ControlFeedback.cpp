/*
 * Turns names and vibration types into calls on the sound and vibration managers, and does nothing
 * when the manager has no instance.
 */
#include "game/ui/ControlFeedback.h"

#include "engine/core/Random.h"
#include "game/audio/SoundManager.h"
#include "game/audio/VibrationManager.h"

namespace ControlFeedback {

void PlaySE(const std::string& name) {
    if (name.empty()) return;
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySE(SoundManager::SEFolder + name, 0, 1, 1);
}

void PlayVoice(const std::string& name) {
    if (name.empty()) return;
    if (SoundManager* sound = SoundManager::Instance())
        sound->PlayVoice(SoundManager::VoiceFolder + name, 0, 1, 1);
}

const std::string& RandomName(const std::vector<std::string>& names) {
    // Static because the function returns a reference, which must outlive the call.
    static const std::string none;
    if (names.empty()) return none;
    // The upper bound must be exclusive: three names give index 0, 1 or 2.
    return names[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(names.size())))];
}

void Vibrate(VibrationType type) {
    if (type == VibrationType::None) return;
    if (VibrationManager* vibration = VibrationManager::Instance()) vibration->PlayVibration(type);
}

}  // namespace ControlFeedback
