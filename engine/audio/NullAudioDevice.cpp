#include "engine/audio/NullAudioDevice.h"

#include <algorithm>
#include <cmath>

namespace engine {

void NullAudioDevice::Advance(float unscaledDt) {
    if (!(unscaledDt > 0)) return;
    const double seconds = std::min<double>(unscaledDt, kMaxSecondsPerFrame);
    double frames = seconds * static_cast<double>(mixer_.frequency()) + carry_;
    // A float frame time (0.01f s of 44100 Hz) lands a hair under a whole frame; round that up.
    long long whole = static_cast<long long>(std::floor(frames + 1e-3));
    carry_ = std::max(0.0, frames - static_cast<double>(whole));
    while (whole > 0) {
        int n = static_cast<int>(std::min<long long>(whole, kChunkFrames));
        mixer_.Mix(buffer_.data(), n);
        if (capture_)
            captured_.insert(captured_.end(), buffer_.begin(), buffer_.begin() + n * AudioMixer::kChannels);
        whole -= n;
    }
}

void NullAudioDevice::SetCapture(bool on) {
    capture_ = on;
    if (!on) captured_.clear();
}

}  // namespace engine
