#pragma once
// A float curve: keys sorted by time, each saying how the segment that leaves it is
// interpolated. Before the first key and after the last the end values hold.
#include <vector>

namespace engine {

enum class KeyInterpolation {
    Linear,    // straight line to the next key
    Constant,  // the key's value until the next key
    Hermite,   // cubic through the key's out tangent and the next key's in tangent
};

struct Keyframe {
    float time = 0;
    float value = 0;
    float inTangent = 0;   // slope, value per second, arriving at the key
    float outTangent = 0;  // slope leaving the key
    KeyInterpolation interpolation = KeyInterpolation::Linear;
};

class AnimationCurve {
public:
    AnimationCurve() = default;
    explicit AnimationCurve(std::vector<Keyframe> keys);

    float Evaluate(float time) const;
    const std::vector<Keyframe>& keys() const { return keys_; }
    float EndTime() const { return keys_.empty() ? 0.0f : keys_.back().time; }

private:
    std::vector<Keyframe> keys_;
};

}  // namespace engine
