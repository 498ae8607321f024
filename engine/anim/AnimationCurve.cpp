/*
 * Sorts a curve's keys once when it is built, then finds the segment around a time by binary
 * search and interpolates it as its left key says.
 */
#include "engine/anim/AnimationCurve.h"

#include <algorithm>

namespace engine {

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : keys_(std::move(keys)) {
    std::stable_sort(keys_.begin(), keys_.end(),
                     [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

float AnimationCurve::Evaluate(float t) const {
    if (keys_.empty()) return 0;
    // These two tests ensure that the search below finds a key with another before it, so both
    // `next` and `next - 1` are valid.
    if (t <= keys_.front().time) return keys_.front().value;
    if (t >= keys_.back().time) return keys_.back().value;
    // The first key after t; the segment runs from the key before it.
    auto next = std::upper_bound(keys_.begin(), keys_.end(), t,
                                 [](float v, const Keyframe& k) { return v < k.time; });
    const Keyframe& b = *next;
    const Keyframe& a = *(next - 1);
    float span = b.time - a.time;
    if (span <= 0) return b.value;
    float s = (t - a.time) / span;
    switch (a.interpolation) {
        case KeyInterpolation::Constant:
            return a.value;
        case KeyInterpolation::Linear:
            return a.value + (b.value - a.value) * s;
        case KeyInterpolation::Hermite:
            break;
    }
    float s2 = s * s, s3 = s2 * s;
    // Cubic Hermite weights. Tangents are slopes per second while s runs from 0 to 1, hence the
    // factor span. With values 0 and 1 and flat tangents, s = 0.5 gives 0.5.
    float h00 = 2 * s3 - 3 * s2 + 1, h10 = s3 - 2 * s2 + s, h01 = -2 * s3 + 3 * s2, h11 = s3 - s2;
    return h00 * a.value + h10 * span * a.outTangent + h01 * b.value + h11 * span * b.inTangent;
}

}  // namespace engine
