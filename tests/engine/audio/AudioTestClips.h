#pragma once
// Small clips for the audio tests, made in code so each test shows its own numbers.
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine::test {

// `frames` frames of one value, mono.
inline std::shared_ptr<AudioClip> ConstantClip(float value, int frames, int frequency = 44100) {
    return AudioClip::Create("constant", 1, frequency,
                             std::vector<float>(static_cast<size_t>(frames), value));
}

// Frame i holds i * step, mono: the output shows which frame the mixer read.
inline std::shared_ptr<AudioClip> RampClip(int frames, float step = 0.001f, int frequency = 44100) {
    std::vector<float> d(static_cast<size_t>(frames));
    for (int i = 0; i < frames; ++i) d[static_cast<size_t>(i)] = static_cast<float>(i) * step;
    return AudioClip::Create("ramp", 1, frequency, std::move(d));
}

// Interleaved stereo frames out of the mixer.
inline float Left(const std::vector<float>& out, size_t frame) { return out[2 * frame]; }
inline float Right(const std::vector<float>& out, size_t frame) { return out[2 * frame + 1]; }

}  // namespace engine::test
