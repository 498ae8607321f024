#pragma once
// Integer helpers: integer-weighted draws, digits and short number texts.
#include <cstdint>
#include <string>
#include <vector>

#include "util/RandomExtensions.h"

class IntExtensions {
public:
    // Draws a in [1, sum of weights]; the first index whose weight is at least the remaining
    // a (each passed weight subtracted); -1 when there is none (no positive weight).
    template <class G>
    static int RandomChooseRatio(const std::vector<int>& weights, G& g) {
        long long sum = 0;
        for (int w : weights) sum += w;
        if (sum <= 0) return -1;
        long long a = g.Next(1, static_cast<int>(sum) + 1);
        for (size_t i = 0; i < weights.size(); ++i) {
            if (weights[i] >= a) return static_cast<int>(i);
            a -= weights[i];
        }
        return -1;
    }
    static int RandomChooseRatio(const std::vector<int>& weights);

    // -1 or +1 with equal chance.
    template <class G>
    static int RandomPlusMinus(G& g) {
        return g.Next(0, 2) == 0 ? -1 : 1;
    }
    static int RandomPlusMinus();

    // "{0:#,0}": 1234567 -> "1,234,567".
    static std::string ToStringWithDigitCommas(long long n);
    // "{0:D2}:{1:D2}" of whole minutes and the remaining seconds: 125 -> "02:05".
    static std::string ToTimeString(int seconds);
    // The i-th decimal digit from the right (1 = units); 0 for i <= 0.
    static int PickUp(long long n, int i);
    // Group commas, then for four characters or more the leading group, "." and the next
    // digit, with k, M, G, T, P, E, Z or Y for the number of commas: 1234567 -> "1.2M".
    static std::string ToMetricPrefix(long long n);
    // a + b held to the int32 range instead of overflowing.
    static int32_t AddSaturated(int32_t a, int64_t b);
};
