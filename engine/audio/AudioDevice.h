#pragma once
// Where the mixer's output goes. The audio system calls Advance once per frame with the
// frame's unscaled time: the null device mixes that much audio itself, the SDL device has
// nothing to do there because SDL pulls from the mixer on its own thread.
namespace engine {

class AudioDevice {
public:
    virtual ~AudioDevice() = default;
    virtual void Advance(float unscaledDt) = 0;
    virtual bool IsReal() const = 0;
};

}  // namespace engine
