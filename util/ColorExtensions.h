#pragma once
// Colour helpers: one channel replaced or increased, results clamped to [0, 1].
#include <string>

#include "engine/core/Math.h"

class ColorExtensions {
public:
    // White minus black: (1, 1, 1, 0).
    static constexpr engine::Color invisibleWhite{1, 1, 1, 0};

    // "#RRGGBB" in upper case, from the colour's 8-bit channels (alpha left out).
    static std::string ToColorCode(engine::Color c);

    static engine::Color SetR(engine::Color c, float v);
    static engine::Color SetG(engine::Color c, float v);
    static engine::Color SetB(engine::Color c, float v);
    static engine::Color SetA(engine::Color c, float v);
    static engine::Color AddR(engine::Color c, float v);
    static engine::Color AddG(engine::Color c, float v);
    static engine::Color AddB(engine::Color c, float v);
    static engine::Color AddA(engine::Color c, float v);
    // Every channel increased by the other colour's.
    static engine::Color Add(engine::Color c, engine::Color other);
};
