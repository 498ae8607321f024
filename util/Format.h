#pragma once
// Composite formatting with an invariant culture (',' groups, '.' decimals), for the texts the
// game builds: "{0}", "{0:N0}", "{0:D2}", "{0:F1}", "{0:#,0}", "+{0}", "{0}/{1}".
//
//   Format("{0:N0}", 1234567) == "1,234,567"
//
// An item is {index[,alignment][:format]}; "{{" and "}}" are literal braces. Formats:
//   D[n]  integers only: at least n digits, zero padded
//   N[n]  group commas and n decimals (2 when n is omitted)
//   F[n]  n decimals (2 when omitted), no groups
//   X[n]  integers only: upper-case hexadecimal, at least n digits (x: lower case)
//   a custom pattern of '0', '#', ',' and '.': "#,0", "#,##0.00", "00", "0.#"
//   none  integers as is; floats as the shortest text that reads back the same value,
//         in exponent form ("1E+15", "1E-05") when the exponent is 15 or more, or below -4
// Rounding to a number of decimals is to the nearest, halves away from zero. A malformed
// format text or a missing argument throws FormatError naming the text.
#include <cstdint>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

struct FormatError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// One argument: an integer, a float (kept as float, so 0.1f prints "0.1"), a double, a
// boolean ("True" / "False") or a text.
class FormatArg {
public:
    template <class I,
              std::enable_if_t<std::is_integral_v<I> && !std::is_same_v<I, bool> && !std::is_same_v<I, char>,
                               int> = 0>
    FormatArg(I v) {  // NOLINT: arguments convert implicitly
        if constexpr (std::is_signed_v<I>)
            value_ = static_cast<int64_t>(v);
        else
            value_ = static_cast<uint64_t>(v);
    }
    FormatArg(float v) : value_(v) {}                                 // NOLINT
    FormatArg(double v) : value_(v) {}                                // NOLINT
    FormatArg(bool v) : value_(std::string(v ? "True" : "False")) {}  // NOLINT
    FormatArg(char v) : value_(std::string(1, v)) {}                  // NOLINT
    FormatArg(const char* v) : value_(std::string(v ? v : "")) {}     // NOLINT
    FormatArg(std::string_view v) : value_(std::string(v)) {}         // NOLINT
    FormatArg(const std::string& v) : value_(v) {}                    // NOLINT

    // The argument written with one item's format text ("" for none).
    std::string ToString(std::string_view format) const;

private:
    std::variant<int64_t, uint64_t, float, double, std::string> value_;
};

std::string FormatList(std::string_view format, const std::vector<FormatArg>& args);

template <class... Args>
std::string Format(std::string_view format, const Args&... args) {
    return FormatList(format, std::vector<FormatArg>{FormatArg(args)...});
}
