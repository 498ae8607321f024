#pragma once
// The device for headless runs and tests: no sound card. It does: mix exactly as much audio
// as the frames' time covers (the fraction of a sample frame is carried to the next frame),
// so positions advance, loops wrap and clips end just as with a real device; optionally keep
// what it mixed, for tests that listen. A frame longer than kMaxSecondsPerFrame mixes only
// that much (a real device would have dropped the rest too), so that no frame step, however
// long, makes unbounded work. It does not: play anything, or keep time on its own (nothing
// advances between frames).
#include <vector>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioMixer.h"

namespace engine {

class NullAudioDevice : public AudioDevice {
public:
    static constexpr int kChunkFrames = 1024;
    static constexpr double kMaxSecondsPerFrame = 1.0;

    explicit NullAudioDevice(AudioMixer& mixer)
        : mixer_(mixer), buffer_(kChunkFrames * AudioMixer::kChannels) {}
    void Advance(float unscaledDt) override;
    bool IsReal() const override { return false; }

    // Keeps every mixed frame (interleaved stereo) from now on, until turned off.
    void SetCapture(bool on);
    const std::vector<float>& captured() const { return captured_; }
    void ClearCapture() { captured_.clear(); }

private:
    AudioMixer& mixer_;
    std::vector<float> buffer_;
    std::vector<float> captured_;
    double carry_ = 0;
    bool capture_ = false;
};

}  // namespace engine
