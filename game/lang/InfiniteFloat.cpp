/*
 * Does arithmetic and text output on numbers held as a float mantissa and a decimal exponent. The
 * operators compute in double precision and hand the result to Normal, which shrinks the mantissa,
 * narrows it to float and passes it through CreateInstance to ToShorten, where the normal form is
 * settled. The other operations, such as Pow, Log and Lerp, are built on those operators. The text
 * methods end in ToUnitText or ToChineseText, which read the exponent on the assumption that the
 * normal form holds, so code that writes value or index directly must call ToShorten afterwards.
 */
#include "game/lang/InfiniteFloat.h"

#include <charconv>
#include <cmath>
#include <stdexcept>

#include "engine/core/Log.h"
#include "util/Format.h"

namespace {

// Scaling by powers of ten is done in double precision, so that 1500 x 10^-3 is 1.5 and
// 12.345678 x 10^6 is 12345678, not the float product's neighbour.
double Pow10(int64_t exponent) { return std::pow(10.0, static_cast<double>(exponent)); }

// x rounded down to `decimals` places.
double FloorTo(double x, int decimals) {
    // Floor goes toward minus infinity: at one decimal 1.26 gives 1.2, but -1.25 gives -1.3.
    double scale = Pow10(decimals);
    return std::floor(x * scale) / scale;
}

// The normal form of a double operand: its mantissa within [1, 1000) and the exponent taken out.
void ShortenDouble(double& value, int64_t& index) {
    // The exponent is left alone here, so only the mantissa of a bad operand is replaced.
    if (std::isinf(value) || std::isnan(value)) {
        engine::Log::Warning(std::isinf(value) ? "double value is Infinity." : "double value is NaN.");
        value = 1;
        return;
    }
    double sign = value < 0 ? -1 : 1;
    // 25000 becomes 25 with 3 added to the exponent, and 0.02 becomes 2 with 2 taken off. Zero
    // enters neither loop and stays zero.
    double m = std::abs(value);
    while (m >= 1000) m *= 0.001, index += 3;
    while (m > 0 && m < 1) m *= 10, index -= 1;
    value = m * sign;
}

// The steps of the normal form on a mantissa of either precision; the bounds are mirrored for
// a negative one.
template <class T>
void Shorten(T& value, int64_t& index) {
    // Makes a positive exponent a multiple of 3 by moving the rest into the mantissa: 1.5 x 10^4
    // becomes 15 x 10^3. Zero and negative exponents are left alone.
    auto moveRemainder = [&] {
        int64_t r = index % 3;
        if (index > 0 && r != 0) value = static_cast<T>(value * Pow10(r)), index -= r;
    };
    moveRemainder();
    if (value == 0) {
        // Zero needs one fixed exponent, because the defaulted == compares index as well as value.
        index = 0;
        return;
    }
    T sign = value < 0 ? -1 : 1;
    // The loops work on the magnitude and the sign is put back afterwards. 25 x 10^-2 becomes 2.5
    // x 10^-1, while 0.05 x 10^0 becomes 5 x 10^-2.
    T m = value * sign;
    while (m >= 1000) m *= static_cast<T>(0.001), index += 3;
    while (m >= 10 && index < 0) m *= static_cast<T>(0.1), index += 1;
    while (m > 0 && m < 1 && index > 0) m *= 1000, index -= 3;
    while (m > 0 && m < 1 && index <= 0) m *= 10, index -= 1;
    value = m * sign;
    // Needed a second time because the first loop can lift a negative exponent above zero: 1500 x
    // 10^-2 turns into 1.5 x 10^1, which this makes 15 x 10^0.
    moveRemainder();
}

// An infinite or not-a-number mantissa becomes 1, with the warning of the float form.
template <class T>
void MantissaOrOne(T& value) {
    if (std::isinf(value)) {
        engine::Log::Warning("float value is Infinity.");
        value = 1;
    } else if (std::isnan(value)) {
        engine::Log::Warning("float value is NaN.");
        value = 1;
    }
}

// The mantissa divided down to its leading digit and that digit's exponent.
void LeadingDigit(float value, int64_t index, float& m, int64_t& e) {
    // 250 x 10^3 gives m = 2.5 and e = 5. A mantissa already below 10 keeps its exponent.
    m = value;
    e = index;
    while (std::abs(m) >= 10) m /= 10, ++e;
}

std::string DecimalsFormat(uint32_t decimalCount) { return "{0:N" + std::to_string(decimalCount) + "}"; }

}  // namespace

const std::vector<std::string>& InfiniteFloat::unit() {
    static const std::vector<std::string> units{"", "K", "M", "B", "T", "Q"};
    return units;
}

const std::vector<std::string>& InfiniteFloat::unitC() {
    static const std::vector<std::string> units{"",   "万", "億", "兆", "京", "垓", "秭",
                                                "穣", "溝", "澗", "正", "載", "極"};
    return units;
}

InfiniteFloat::InfiniteFloat(float v, int64_t i) {
    int64_t r = i % 3;  // with the sign of the exponent
    *this = Normal(v * Pow10(r), i - r);
}

InfiniteFloat InfiniteFloat::FromUnsigned(uint64_t n) {
    // Integer division drops the low digits, which a float could not hold anyway: 12345678901
    // becomes 12345678 with exponent 3, and ends as 12.345678 x 10^9.
    int64_t exponent = 0;
    while (n > 1000000000ull) n /= 1000, exponent += 3;
    return CreateInstance(static_cast<float>(n), exponent);
}

InfiniteFloat InfiniteFloat::CreateInstance(float v, int64_t i) {
    InfiniteFloat result;
    result.value = v;
    result.index = i;
    result.ToShorten();
    return result;
}

InfiniteFloat InfiniteFloat::Parse(std::string_view text) {
    double number = 0;
    const char* end = text.data() + text.size();
    // from_chars skips no leading blanks and accepts no plus sign, and it must reach the end of
    // the text, so " 12", "+5" and "12a" all throw. The isfinite test turns away "inf" and "nan",
    // which from_chars does read.
    auto [stop, error] = std::from_chars(text.data(), end, number);
    if (text.empty() || error != std::errc() || stop != end || !std::isfinite(number))
        throw std::invalid_argument("not a number: \"" + std::string(text) + "\"");
    return Normal(number, 0);
}

InfiniteFloat InfiniteFloat::Normal(double v, int64_t i) {
    MantissaOrOne(v);
    int64_t exponent = 0;
    // The mantissa is brought below 1000 before it is narrowed, because a double such as 10^300
    // would become infinite as a float.
    ShortenDouble(v, exponent);
    // The float form finishes the job: the exponent's remainder, and a mantissa that rounded up
    // to 1000 (or 10 below 1) as a float.
    return CreateInstance(static_cast<float>(v), i + exponent);
}

void InfiniteFloat::ToShorten() {
    MantissaOrOne(value);
    // In double precision first, so that 12345678 keeps its digits on the way down; then once
    // more as a float, for a mantissa that rounded up to a bound (999.99997 to 1000).
    double m = value;
    Shorten(m, index);
    value = static_cast<float>(m);
    Shorten(value, index);
}

InfiniteFloat operator+(const InfiniteFloat& a, const InfiniteFloat& b) {
    // The operand with the smaller exponent is scaled to the larger one, so the power of ten is at
    // most 1 and cannot overflow: 1.5 x 10^3 + 250 is 1.5 + 0.25, at exponent 3. An operand that
    // is far smaller simply vanishes.
    if (a.index >= b.index)
        return InfiniteFloat::Normal(a.value + b.value * Pow10(b.index - a.index), a.index);
    return InfiniteFloat::Normal(a.value * Pow10(a.index - b.index) + b.value, b.index);
}

InfiniteFloat operator-(const InfiniteFloat& a, const InfiniteFloat& b) {
    if (a.index >= b.index)
        return InfiniteFloat::Normal(a.value - b.value * Pow10(b.index - a.index), a.index);
    return InfiniteFloat::Normal(a.value * Pow10(a.index - b.index) - b.value, b.index);
}

InfiniteFloat operator*(const InfiniteFloat& a, const InfiniteFloat& b) {
    // The cast makes the product a double one; exponents add, so 2 x 10^3 times 600 x 10^3 is 1200
    // x 10^6, which Normal turns into 1.2 x 10^9.
    return InfiniteFloat::Normal(static_cast<double>(a.value) * b.value, a.index + b.index);
}

InfiniteFloat operator/(const InfiniteFloat& a, const InfiniteFloat& b) {
    // A zero divisor gives an infinite or not-a-number mantissa, which Normal replaces, so 5 x
    // 10^3 divided by zero comes out as 1 x 10^3.
    return InfiniteFloat::Normal(static_cast<double>(a.value) / b.value, a.index - b.index);
}

InfiniteFloat operator+(const InfiniteFloat& a, float f) {
    // The float is brought to a's exponent first: with a = 1.5 x 10^3, adding 500 adds 0.5 to the
    // mantissa.
    return InfiniteFloat::Normal(a.value + f * Pow10(-a.index), a.index);
}

InfiniteFloat operator-(const InfiniteFloat& a, float f) {
    return InfiniteFloat::Normal(a.value - f * Pow10(-a.index), a.index);
}

InfiniteFloat operator-(float f, const InfiniteFloat& a) {
    return InfiniteFloat::Normal(f * Pow10(-a.index) - a.value, a.index);
}

InfiniteFloat operator*(const InfiniteFloat& a, float f) {
    return InfiniteFloat::Normal(static_cast<double>(a.value) * f, a.index);
}

InfiniteFloat operator/(const InfiniteFloat& a, float f) {
    return InfiniteFloat::Normal(static_cast<double>(a.value) / f, a.index);
}

InfiniteFloat operator/(float f, const InfiniteFloat& a) {
    return InfiniteFloat::Normal(static_cast<double>(f) / a.value, -a.index);
}

InfiniteFloat operator*(const InfiniteFloat& a, double d) {
    int64_t e = 0;
    // The factor gives up its own exponent first, which then joins a's: times 25000.0 is a
    // mantissa times 25 and an exponent plus 3.
    ShortenDouble(d, e);
    return InfiniteFloat::Normal(a.value * d, a.index + e);
}

InfiniteFloat operator/(const InfiniteFloat& a, double d) {
    int64_t e = 0;
    ShortenDouble(d, e);
    // Here the exponent taken out of the divisor is subtracted; dividing by 25000.0 divides the
    // mantissa by 25 and lowers the exponent by 3.
    return InfiniteFloat::Normal(a.value / d, a.index - e);
}

InfiniteFloat operator/(double d, const InfiniteFloat& a) {
    int64_t e = 0;
    ShortenDouble(d, e);
    return InfiniteFloat::Normal(d / a.value, e - a.index);
}

bool operator<(const InfiniteFloat& a, const InfiniteFloat& b) {
    if (a.index != b.index) return a.index < b.index;
    return a.value < b.value;
}

bool operator<=(const InfiniteFloat& a, const InfiniteFloat& b) {
    if (a.index != b.index) return a.index < b.index;
    return a.value <= b.value;
}

bool operator<(const InfiniteFloat& a, float f) { return a.value < f * Pow10(-a.index); }

bool operator>(const InfiniteFloat& a, float f) { return a.value > f * Pow10(-a.index); }

InfiniteFloat InfiniteFloat::Pow(int p) const {
    if (p == 0) return One();
    InfiniteFloat product = *this;
    // Takes |p| - 1 multiplications, so the cost grows with the power. A negative power is the
    // reciprocal: 2 to the -3 multiplies up to 8 and returns 1.25 x 10^-1.
    for (int i = 1; i < std::abs(p); ++i) product = product * *this;
    return p > 0 ? product : One() / product;
}

InfiniteFloat InfiniteFloat::Pow(float p) const { return (Log() * p).Exp(); }

InfiniteFloat InfiniteFloat::Log() const {
    InfiniteFloat x = *this;
    // The series for ln(1 + y) needs y no larger than 1, so the number is halved until it is at
    // most 2, and k counts the halvings. 6 goes to 3 and then 1.5, with k = 2.
    int k = 0;
    while (x > 2.0f) x = x / 2.0f, ++k;
    InfiniteFloat y = x - 1.0f;
    InfiniteFloat sum = y;
    // Adds y - y^2/2 + y^3/3 and so on, the even powers being subtracted.
    for (int i = 2; i <= 49; ++i) {
        InfiniteFloat term = y.Pow(i) / static_cast<float>(i);
        sum = i % 2 == 0 ? sum - term : sum + term;
    }
    // Each halving took away ln 2, which is put back here: for 6, about 0.405 + 2 x 0.693 = 1.792.
    return sum + static_cast<float>(k) * 0.6931472f;
}

InfiniteFloat InfiniteFloat::Exp() const {
    InfiniteFloat sum = One() + *this;
    // The power series x^i / i!, begun with 1 + x above. The factorials have to be InfiniteFloat,
    // as 50! is about 3 x 10^64 and a float ends near 3.4 x 10^38.
    for (int i = 2; i <= 50; ++i) sum = sum + Pow(i) / Factorial(i);
    return sum;
}

InfiniteFloat InfiniteFloat::Sqrt() const {
    if (value < 0) return Zero();
    // Half of an even exponent is whole: the root of 4 x 10^6 is 2 x 10^3. The odd case below
    // turns 9 x 10^3 into 3 x 31.62, about 94.87.
    if (index % 2 == 0) return InfiniteFloat(std::sqrt(value), index / 2);
    // sqrt(10) carries the odd power of ten; >> rounds the halved exponent toward minus infinity.
    return InfiniteFloat(std::sqrt(value)) * InfiniteFloat(3.1622777f, index >> 1);
}

InfiniteFloat InfiniteFloat::Factorial(int n) {
    if (n < 0) throw std::invalid_argument("the factorial of " + std::to_string(n) + " is not defined");
    InfiniteFloat result = One();
    for (int i = 1; i <= n; ++i) result = static_cast<float>(i) * result;
    return result;
}

InfiniteFloat InfiniteFloat::Floor() const {
    // Above 5 the number is returned as it is. The normal form leaves exponents 3, 0 and below for
    // the next line, where 2.5 x 10^-1 gives 0 and -2.5 x 10^-1 gives -1.
    if (index > 5) return CreateInstance(value, index);
    return Normal(std::floor(value * Pow10(index)), 0);
}

int32_t InfiniteFloat::FloorToInt() const {
    InfiniteFloat floored = Floor();
    // The cast is defined only for results that fit an int32_t, about 2.1 x 10^9 either way; the
    // caller has to keep to that range.
    return static_cast<int32_t>(floored.ToFloat());
}

float InfiniteFloat::ToFloat() const { return static_cast<float>(value * Pow10(index)); }

uint64_t InfiniteFloat::ToULong() const {
    if (index <= 6) return static_cast<uint64_t>(ToFloat());
    // Six decimals of the mantissa are kept as an integer and the remaining powers of ten are
    // multiplied in exactly: 1.5 x 10^9 starts as 1500000 and takes three more tens. The number
    // must be non-negative and below about 1.8 x 10^19 to fit.
    auto n = static_cast<uint64_t>(value * 1e6);
    for (int64_t i = 6; i < index; ++i) n *= 10;
    return n;
}

InfiniteFloat InfiniteFloat::Lerp(const InfiniteFloat& a, const InfiniteFloat& b, float t) {
    // t is not clamped, so a value outside 0 to 1 runs past a or b.
    return a + (b - a) * t;
}

std::string InfiniteFloat::ToString() const { return ToUnitText(unit(), false, 1, 3); }

std::string InfiniteFloat::ToString(const std::vector<std::string>& units) const {
    return ToUnitText(units, false, 1, 3);
}

std::string InfiniteFloat::ToString(uint32_t decimalCount, int32_t minIndex) const {
    return ToUnitText(unit(), false, decimalCount, minIndex);
}

std::string InfiniteFloat::ToStringInt(uint32_t decimalCount, int32_t minIndex) const {
    return ToUnitText(unit(), true, decimalCount, minIndex);
}

std::string InfiniteFloat::ToChineseNumerals() const { return ToChineseNumerals(unitC(), unitC().back()); }

std::string InfiniteFloat::ToChineseNumerals(const std::vector<std::string>& units,
                                             const std::string& lastUnit) const {
    return ToChineseText("{0:F1}", units, lastUnit, false);
}

std::string InfiniteFloat::ToChineseNumeralsInt() const {
    return ToChineseNumeralsInt(unitC(), unitC().back());
}

std::string InfiniteFloat::ToChineseNumeralsInt(const std::vector<std::string>& units,
                                                const std::string& lastUnit) const {
    return ToChineseText("{0:F0}", units, lastUnit, true);
}

std::string InfiniteFloat::ToUnitText(const std::vector<std::string>& units, bool isInt,
                                      uint32_t decimalCount, int32_t minIndex) const {
    const int decimals = static_cast<int>(decimalCount);
    float m = 0;
    int64_t e = 0;
    LeadingDigit(value, index, m, e);
    // The choice goes by the leading digit's exponent, not by index: with minIndex 5, 25 x 10^3
    // has e = 4 and is written out, while 250 x 10^3 has e = 5 and gets a unit.
    if (e < minIndex) {
        if (index < 0) return isInt ? "0" : Format("{0:F2}e{1}", FloorTo(value, 2), index);
        double whole = ToFloat();  // as a float, so that 12.345678 x 10^6 is 12345678
        if (isInt) return Format("{0:N0}", FloorTo(whole, 1));
        return Format(DecimalsFormat(decimalCount), FloorTo(whole, decimals));
    }
    // Exact, because a positive index is a multiple of 3: 12.3 x 10^6 takes unit 2, "M". The
    // letter units end at 10^15, so 15 x 10^18 falls through to the last line as "1.5e19".
    int64_t u = index / 3;
    if (u < static_cast<int64_t>(units.size()))
        return Format(DecimalsFormat(decimalCount), FloorTo(value, decimals)) + units[static_cast<size_t>(u)];
    return Format(DecimalsFormat(decimalCount), FloorTo(m, decimals)) + "e" + std::to_string(e);
}

std::string InfiniteFloat::ToChineseText(std::string_view zeroIndexFormat,
                                         const std::vector<std::string>& units, const std::string& lastUnit,
                                         bool isInt) const {
    if (index < 0) {
        if (isInt) return Format(zeroIndexFormat, 0.0f);
        return Format("{0:F1}{1}+{2}", FloorTo(value, 1), lastUnit, index);
    }
    if (index == 0) return Format(zeroIndexFormat, FloorTo(value, 1));
    float m = 0;
    int64_t e = 0;
    LeadingDigit(value, index, m, e);
    // Regroups from steps of three to steps of four, q being the unit and n the power of ten left
    // for the mantissa. 500 x 10^6 has m = 5 and e = 8, so n = 2 + 2 = 4 and q = 1; the carry
    // below makes that n = 0 and q = 2, which reads "5.0億".
    int64_t n = index % 4 + (e - index), q = index / 4;
    q += n / 4;
    n %= 4;
    if (q < static_cast<int64_t>(units.size())) {
        double x = std::floor(m * Pow10(n) * 10) * 0.1;  // one decimal, below 10000
        // Thousands below the first unit have no character: 1.5 x 10^3 has n = 3 and is written as
        // a plain 1500.
        if (q == 0) return Format(zeroIndexFormat, x);
        return Format("{0:F1}{1}", x, units[static_cast<size_t>(q)]);
    }
    // The highest power of ten the last unit covers: thirteen units give 51, so 10^52 is shown as
    // "+1".
    const auto past = static_cast<int64_t>(4 * unitC().size() - 1);
    return Format("{0:F2}{1}+{2}", FloorTo(m, 2), lastUnit, e - past);
}
