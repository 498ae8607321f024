#pragma once
// Small numeric helpers of the UI's motion.
#include <algorithm>
#include <cmath>

namespace engine::UIMath {

// Moves `current` towards `target` like a critically damped spring that takes about
// `smoothTime` seconds, updating `velocity`; never overshoots the target.
inline float SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed,
                        float dt) {
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2 / smoothTime;
    float x = omega * dt;
    float decay = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float originalTarget = target;
    float maxChange = maxSpeed * smoothTime;
    change = std::clamp(change, -maxChange, maxChange);
    target = current - change;
    float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * decay;
    float output = target + (change + temp) * decay;
    if ((originalTarget - current > 0) == (output > originalTarget)) {
        output = originalTarget;
        velocity = dt > 0 ? (output - originalTarget) / dt : 0;
    }
    return output;
}

}  // namespace engine::UIMath
