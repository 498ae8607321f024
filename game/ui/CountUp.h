#pragma once
// The numbers a counting label shows on its way from one value to another: the linear
// interpolation at step t (clamped to [0, 1]), exactly the target at t = 1. Whole numbers
// are truncated toward zero, so a count from 10 to 11 shows 10 until its very end.
#include <cstdint>

namespace CountUp {

int32_t IntAt(int32_t from, int32_t to, float t);
float FloatAt(float from, float to, float t);

}  // namespace CountUp
