/*
 * Validates vibration requests and forwards them to one shared, replaceable sink. Vibrator throws
 * on negative lengths and unknown effect names before the sink is touched, so sinks reached
 * through it can rely on valid input. The desktop sink reduces each request to a strength and a
 * length for Rumble, which looks for a device on first use and reports failure so that the caller
 * logs instead.
 */
#include "engine/host/Vibrator.h"

#include <SDL.h>

#include <stdexcept>

#include "engine/core/Log.h"

namespace engine {
namespace {

struct Effect {
    const char* name;
    float strength;
    int milliseconds;
};
// Both the name check in Vibrator and the desktop playback read this table, so a new row makes an
// effect known and playable at once.
constexpr Effect kEffects[] = {
    {"EFFECT_CLICK", 0.6f, 20},
    {"EFFECT_DOUBLE_CLICK", 0.6f, 80},
    {"EFFECT_HEAVY_CLICK", 1.0f, 50},
    {"EFFECT_TICK", 0.3f, 10},
};

// The result points into the static table and stays valid; null means an unknown name.
const Effect* FindEffect(std::string_view name) {
    for (const Effect& e : kEffects)
        if (name == e.name) return &e;
    return nullptr;
}

std::shared_ptr<VibrationSink>& CurrentSink() {
    static std::shared_ptr<VibrationSink> sink = std::make_shared<DesktopVibrationSink>();
    return sink;
}

// Zero passes; only negative lengths throw.
void CheckLength(int milliseconds) {
    if (milliseconds < 0)
        throw std::invalid_argument("vibration length must not be negative, got " +
                                    std::to_string(milliseconds));
}

}  // namespace

void Vibrator::Vibrate(int milliseconds) {
    CheckLength(milliseconds);
    CurrentSink()->Vibrate(milliseconds);
}

void Vibrator::Vibrate(const std::vector<int>& pattern) {
    // The whole pattern is checked first, so one bad length throws before any part of it plays.
    for (int ms : pattern) CheckLength(ms);
    CurrentSink()->VibratePattern(pattern);
}

void Vibrator::PlayEffect(const std::string& effectName) {
    if (!IsKnownEffect(effectName)) throw std::invalid_argument("unknown vibration effect " + effectName);
    CurrentSink()->PlayEffect(effectName);
}

bool Vibrator::IsKnownEffect(std::string_view effectName) { return FindEffect(effectName) != nullptr; }

std::shared_ptr<VibrationSink> Vibrator::SetSink(std::shared_ptr<VibrationSink> sink) {
    auto previous = CurrentSink();
    CurrentSink() = sink ? std::move(sink) : std::make_shared<DesktopVibrationSink>();
    return previous;
}

DesktopVibrationSink::~DesktopVibrationSink() {
    if (haptic_) SDL_HapticClose(static_cast<SDL_Haptic*>(haptic_));
}

// Returns false when there is no usable device or when playing fails, which callers take as the
// cue to log.
bool DesktopVibrationSink::Rumble(float strength, int milliseconds) {
    // SDL_WasInit(0) gives the mask of all running subsystems. While it is zero probed_ stays
    // false, so a later request tries again; once SDL is up the search happens a single time,
    // whether or not it finds a device.
    if (!probed_ && SDL_WasInit(0) != 0) {
        probed_ = true;
        if (SDL_InitSubSystem(SDL_INIT_HAPTIC) == 0 && SDL_NumHaptics() > 0) {
            SDL_Haptic* h = SDL_HapticOpen(0);
            // The handle is kept only if it can rumble; otherwise it is closed here, so a non-null
            // haptic_ is ready to play and owned by this sink.
            if (h && SDL_HapticRumbleInit(h) == 0)
                haptic_ = h;
            else if (h)
                SDL_HapticClose(h);
        }
    }
    return haptic_ && SDL_HapticRumblePlay(static_cast<SDL_Haptic*>(haptic_), strength,
                                           static_cast<Uint32>(milliseconds)) == 0;
}

void DesktopVibrationSink::Vibrate(int milliseconds) {
    if (!Rumble(0.7f, milliseconds)) Log::Debug("vibrate " + std::to_string(milliseconds) + " ms");
}

void DesktopVibrationSink::VibratePattern(const std::vector<int>& pattern) {
    int on = 0;
    // Pulses sit at the odd indexes: {100, 200, 50, 300} gives 200 + 300 = 500 ms. An empty or
    // one-entry pattern gives 0.
    for (size_t i = 1; i < pattern.size(); i += 2) on += pattern[i];
    if (!Rumble(0.7f, on))
        Log::Debug("vibrate pattern of " + std::to_string(pattern.size()) + " steps, " + std::to_string(on) +
                   " ms on");
}

void DesktopVibrationSink::PlayEffect(const std::string& effectName) {
    // Requires a known name, since the lookup result is used directly; Vibrator::PlayEffect checks
    // this beforehand.
    const Effect* e = FindEffect(effectName);
    if (!Rumble(e->strength, e->milliseconds)) Log::Debug("vibrate effect " + effectName);
}

}  // namespace engine
