/*
 * Builds two shared easing curves from one two-key helper and scans a curve's keys for their
 * extremes.
 */
#include "util/AnimationCurveExtensions.h"

#include <algorithm>
#include <limits>

namespace {

// Hermite keys with flat tangents: the segment between them is exactly 3p² − 2p³ scaled to
// the two values.
engine::AnimationCurve FlatEase(float from, float to) {
    using engine::KeyInterpolation;
    // From 0 to 1, a quarter of the way gives 3 * 0.0625 - 2 * 0.015625 = 0.156.
    return engine::AnimationCurve(
        {{0, from, 0, 0, KeyInterpolation::Hermite}, {1, to, 0, 0, KeyInterpolation::Hermite}});
}

}  // namespace

const engine::AnimationCurve& AnimationCurveExtensions::Smooth01() {
    static const engine::AnimationCurve curve = FlatEase(0, 1);
    return curve;
}

const engine::AnimationCurve& AnimationCurveExtensions::Smooth10() {
    static const engine::AnimationCurve curve = FlatEase(1, 0);
    return curve;
}

float AnimationCurveExtensions::GetMax(const engine::AnimationCurve& curve) {
    // An empty curve gives 0 as well.
    float max = 0;
    for (const engine::Keyframe& k : curve.keys()) max = std::max(max, k.value);
    return max;
}

float AnimationCurveExtensions::GetMin(const engine::AnimationCurve& curve) {
    // Starting this high lets the first key replace it, so keys 2 and 3 give 2; starting from 0 as
    // GetMax does would give 0.
    float min = std::numeric_limits<float>::max();
    for (const engine::Keyframe& k : curve.keys()) min = std::min(min, k.value);
    return min;
}
