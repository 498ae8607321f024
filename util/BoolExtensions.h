/*
 * Turns a bool into 1 or 0, or into a sign of 1 or -1.
 */
#pragma once

class BoolExtensions {
public:
    static constexpr int ToInt(bool b) { return b ? 1 : 0; }
    static constexpr int ToIntPlusMinus(bool b) { return b ? 1 : -1; }
};
