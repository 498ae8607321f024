#pragma once
// Curve helpers: the shared ease-in-out curves and the extreme key values of a curve.
#include "engine/anim/AnimationCurve.h"

class AnimationCurveExtensions {
public:
    // 3p² − 2p³ on [0, 1] (zero slopes at both ends), 0 before and 1 after. Created on first
    // use, so other libraries' static initialisers may ask for it.
    static const engine::AnimationCurve& Smooth01();
    // The same curve from (0, 1) down to (1, 0).
    static const engine::AnimationCurve& Smooth10();

    // The largest key value, starting from 0: a curve whose keys are all negative gives 0.
    // Only the keys count, not a Hermite segment's overshoot between them.
    static float GetMax(const engine::AnimationCurve& curve);
    // The smallest key value, starting from the largest float (what an empty curve gives).
    static float GetMin(const engine::AnimationCurve& curve);
};
