/*
 * Works on colours passed by value and returns new ones, with each channel going through the same
 * clamp.
 */
#include "util/ColorExtensions.h"

#include <cmath>

#include "util/Format.h"

namespace {
float C(float v) { return engine::Mathf::Clamp01(v); }
// Rounds to the nearest byte: 0.5 gives 127.5, which becomes 128, or "80" in the colour code.
int Byte(float v) { return static_cast<int>(std::lround(C(v) * 255.0f)); }
}  // namespace

std::string ColorExtensions::ToColorCode(engine::Color c) {
    return "#" + Format("{0:X2}{1:X2}{2:X2}", Byte(c.r), Byte(c.g), Byte(c.b));
}

// The untouched channels are clamped too, so a colour with values above 1 loses them even when
// another channel is set.
engine::Color ColorExtensions::SetR(engine::Color c, float v) { return {C(v), C(c.g), C(c.b), C(c.a)}; }
engine::Color ColorExtensions::SetG(engine::Color c, float v) { return {C(c.r), C(v), C(c.b), C(c.a)}; }
engine::Color ColorExtensions::SetB(engine::Color c, float v) { return {C(c.r), C(c.g), C(v), C(c.a)}; }
engine::Color ColorExtensions::SetA(engine::Color c, float v) { return {C(c.r), C(c.g), C(c.b), C(v)}; }
// The sum uses the channel as it came and is clamped afterwards: 0.8 plus 0.5 gives 1, and a
// negative `v` darkens down to 0.
engine::Color ColorExtensions::AddR(engine::Color c, float v) { return SetR(c, c.r + v); }
engine::Color ColorExtensions::AddG(engine::Color c, float v) { return SetG(c, c.g + v); }
engine::Color ColorExtensions::AddB(engine::Color c, float v) { return SetB(c, c.b + v); }
engine::Color ColorExtensions::AddA(engine::Color c, float v) { return SetA(c, c.a + v); }
engine::Color ColorExtensions::Add(engine::Color c, engine::Color o) {
    return {C(c.r + o.r), C(c.g + o.g), C(c.b + o.b), C(c.a + o.a)};
}
