#pragma once
// A number far beyond a float's range, as idle games count: a float mantissa `value` and a
// decimal exponent `index`, the number being value x 10^index. Every constructor and operator
// keeps it in its normal form:
//   - zero is (0, 0);
//   - index > 0: index is a multiple of 3 and 1 <= |value| < 1000 (engineering form);
//   - index = 0: 1 <= |value| < 1000, or zero;
//   - index < 0 (below 1 in magnitude): 1 <= |value| < 10, index stepping by 1.
// An infinite or not-a-number mantissa (a division by zero, say) logs a warning and becomes 1,
// the exponent kept.
//
//   InfiniteFloat(1500) == InfiniteFloat::CreateInstance(1.5f, 3)
//   InfiniteFloat(12345678).ToStringInt() == "12.3M"
//   InfiniteFloat(500000000).ToChineseNumeralsInt() == "5.0億"
#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "util/DataContract.h"

class InfiniteFloat {
public:
    float value = 0;
    int64_t index = 0;

    // Letter units, position p standing for 10^(3p): "", K, M, B, T, Q.
    static const std::vector<std::string>& unit();
    // Chinese-character units, position p standing for 10^(4p): "", 万, 億, ... 極.
    static const std::vector<std::string>& unitC();

    InfiniteFloat() = default;
    // value x 10^index; an index that is no multiple of 3 moves its remainder into the mantissa.
    InfiniteFloat(float value, int64_t index = 0);  // NOLINT: a float is a big number
    // A whole number; beyond 10^9 it keeps its leading digits in thousands.
    template <std::integral I>
    InfiniteFloat(I n) : InfiniteFloat(FromInteger(n)) {}  // NOLINT: so is a whole number
    // The normal form of (value, index) without moving the remainder first.
    static InfiniteFloat CreateInstance(float value, int64_t index = 0);
    // A number written as decimal text ("1500", "-2.5", "1.5e18"); throws std::invalid_argument
    // naming the text when it is not one.
    static InfiniteFloat Parse(std::string_view text);
    static InfiniteFloat Zero() { return CreateInstance(0); }
    static InfiniteFloat One() { return CreateInstance(1); }

    float Value() const { return value; }
    int64_t Index() const { return index; }
    void Reset() { value = 0, index = 0; }
    // Brings (value, index) into the normal form in place.
    void ToShorten();

    friend InfiniteFloat operator+(const InfiniteFloat& a, const InfiniteFloat& b);
    friend InfiniteFloat operator-(const InfiniteFloat& a, const InfiniteFloat& b);
    friend InfiniteFloat operator*(const InfiniteFloat& a, const InfiniteFloat& b);
    friend InfiniteFloat operator/(const InfiniteFloat& a, const InfiniteFloat& b);
    friend InfiniteFloat operator+(const InfiniteFloat& a, float f);
    friend InfiniteFloat operator+(float f, const InfiniteFloat& a) { return a + f; }
    friend InfiniteFloat operator-(const InfiniteFloat& a, float f);
    friend InfiniteFloat operator-(float f, const InfiniteFloat& a);
    friend InfiniteFloat operator*(const InfiniteFloat& a, float f);
    friend InfiniteFloat operator*(float f, const InfiniteFloat& a) { return a * f; }
    friend InfiniteFloat operator/(const InfiniteFloat& a, float f);
    friend InfiniteFloat operator/(float f, const InfiniteFloat& a);
    friend InfiniteFloat operator*(const InfiniteFloat& a, double d);
    friend InfiniteFloat operator*(double d, const InfiniteFloat& a) { return a * d; }
    friend InfiniteFloat operator/(const InfiniteFloat& a, double d);
    friend InfiniteFloat operator/(double d, const InfiniteFloat& a);

    // By exponent first (the larger exponent is the larger number), then by mantissa.
    friend bool operator<(const InfiniteFloat& a, const InfiniteFloat& b);
    friend bool operator>(const InfiniteFloat& a, const InfiniteFloat& b) { return b < a; }
    friend bool operator<=(const InfiniteFloat& a, const InfiniteFloat& b);
    friend bool operator>=(const InfiniteFloat& a, const InfiniteFloat& b) { return b <= a; }
    // Against a float: the mantissa against f x 10^-index.
    friend bool operator<(const InfiniteFloat& a, float f);
    friend bool operator>(const InfiniteFloat& a, float f);
    friend bool operator<=(const InfiniteFloat& a, float f) { return !(a > f); }
    friend bool operator>=(const InfiniteFloat& a, float f) { return !(a < f); }
    friend bool operator<(float f, const InfiniteFloat& a) { return a > f; }
    friend bool operator>(float f, const InfiniteFloat& a) { return a < f; }
    friend bool operator<=(float f, const InfiniteFloat& a) { return a >= f; }
    friend bool operator>=(float f, const InfiniteFloat& a) { return a <= f; }
    friend bool operator==(const InfiniteFloat& a, const InfiniteFloat& b) = default;

    InfiniteFloat Pow(int p) const;
    InfiniteFloat Pow(float p) const;  // Exp(Log() x p)
    // The natural logarithm and the exponential by fixed series (48 and 49 terms): for
    // occasional use, not every frame.
    InfiniteFloat Log() const;
    InfiniteFloat Exp() const;
    InfiniteFloat Sqrt() const;             // Zero for a negative number
    static InfiniteFloat Factorial(int n);  // throws std::invalid_argument below 0
    // Rounded down to a whole number while the exponent is at most 5; larger ones are whole.
    InfiniteFloat Floor() const;
    int32_t FloorToInt() const;
    float ToFloat() const;
    uint64_t ToULong() const;
    static InfiniteFloat Lerp(const InfiniteFloat& a, const InfiniteFloat& b, float t);

    // Letter units: "999", "1.2K", "12.3M"; beyond the last unit "1.5e18". Below 10^minIndex
    // the number is written out with digit groups.
    std::string ToString() const;
    std::string ToString(const std::vector<std::string>& units) const;
    std::string ToString(uint32_t decimalCount, int32_t minIndex = 3) const;
    std::string ToStringInt(uint32_t decimalCount = 1, int32_t minIndex = 3) const;
    // Chinese-character units of ten thousand: "123", "1.2万", "5.0億"; beyond the last unit
    // the last one with the exponent past it ("1.00極+1").
    std::string ToChineseNumerals() const;
    std::string ToChineseNumerals(const std::vector<std::string>& units, const std::string& lastUnit) const;
    std::string ToChineseNumeralsInt() const;
    std::string ToChineseNumeralsInt(const std::vector<std::string>& units,
                                     const std::string& lastUnit) const;

private:
    // The normal form of a mantissa computed in double precision.
    static InfiniteFloat Normal(double value, int64_t index);
    static InfiniteFloat FromUnsigned(uint64_t n);
    template <std::integral I>
    static InfiniteFloat FromInteger(I n) {
        if (n < 0) return InfiniteFloat(static_cast<float>(n));
        return FromUnsigned(static_cast<uint64_t>(n));
    }
    std::string ToUnitText(const std::vector<std::string>& units, bool isInt, uint32_t decimalCount,
                           int32_t minIndex) const;
    std::string ToChineseText(std::string_view zeroIndexFormat, const std::vector<std::string>& units,
                              const std::string& lastUnit, bool isInt) const;
};

template <>
struct DataContract<InfiniteFloat> {
    static constexpr std::string_view name = "InfiniteFloat";
    static constexpr std::string_view ns = DataContractXml::DefaultNamespace;
    static constexpr auto members = std::make_tuple(DataMember("index", &InfiniteFloat::index),
                                                    DataMember("value", &InfiniteFloat::value));
};
