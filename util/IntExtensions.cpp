/*
 * Turns integers into short texts and digits, and supplies a TimeSeededRandom of its own to the
 * draws for callers that pass no generator. The number texts are built on Format, so their
 * grouping and padding follow its rules.
 */
#include "util/IntExtensions.h"

#include <algorithm>
#include <limits>

#include "util/Format.h"

int IntExtensions::RandomChooseRatio(const std::vector<int>& weights) {
    TimeSeededRandom g;
    return RandomChooseRatio(weights, g);
}

int IntExtensions::RandomPlusMinus() {
    TimeSeededRandom g;
    return RandomPlusMinus(g);
}

std::string IntExtensions::ToStringWithDigitCommas(long long n) { return Format("{0:#,0}", n); }

// Minutes are not carried into hours: 3725 gives "62:05".
std::string IntExtensions::ToTimeString(int seconds) {
    return Format("{0:D2}:{1:D2}", seconds / 60, seconds % 60);
}

// Drops i - 1 digits, then takes the last one: for n = 1234 and i = 2, one division leaves 123 and
// the result is 3. Running out of digits gives 0.
int IntExtensions::PickUp(long long n, int i) {
    if (i <= 0) return 0;
    for (int k = 1; k < i; ++k) {
        n /= 10;
        if (n == 0) return 0;
    }
    return static_cast<int>(n % 10);
}

// The digit after the point is cut, not rounded: 1999 becomes "1,999" and then "1.9k". A long long
// has at most six commas, so the prefix index stays within the table.
std::string IntExtensions::ToMetricPrefix(long long n) {
    static const char* const kPrefixes[] = {"k", "M", "G", "T", "P", "E", "Z", "Y"};
    std::string text = Format("{0:N0}", n);
    size_t comma = text.find(',');
    if (text.size() < 4 || comma == std::string::npos) return text;
    size_t commas = 0;
    for (char c : text) commas += c == ',';
    return text.substr(0, comma) + "." + text[comma + 1] + kPrefixes[commas - 1];
}

int32_t IntExtensions::AddSaturated(int32_t a, int64_t b) {
    constexpr int64_t kMin = std::numeric_limits<int32_t>::min(), kMax = std::numeric_limits<int32_t>::max();
    // b is held first, so that the sum itself cannot overflow.
    return static_cast<int32_t>(std::clamp(a + std::clamp(b, 2 * kMin, 2 * kMax), kMin, kMax));
}
