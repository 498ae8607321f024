/*
 * Expands format strings with numbered items such as {0,6:F1} into text. FormatList scans the
 * string, splits each item into index, alignment and item format, and asks the chosen FormatArg
 * for its text. FormatArg::ToString picks between the shortest form, a letter format with optional
 * precision, and a digit pattern handled by Custom. Decimal output passes through Fixed, so
 * rounding, sign and grouping are decided in one place. Bad formats end in a FormatError.
 */
#include "util/Format.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <functional>

namespace {

// Being noreturn, it lets callers carry on without a return or else after a failed check.
[[noreturn]] void Fail(std::string_view what, std::string_view text) {
    throw FormatError("Format: " + std::string(what) + " in \"" + std::string(text) + "\"");
}

std::string Grouped(std::string digits) {
    // Works from the right so that positions still to be visited stay valid: 1234567 becomes
    // 1234,567, then 1,234,567. Stopping at 0 avoids a leading comma.
    for (int i = static_cast<int>(digits.size()) - 3; i > 0; i -= 3)
        digits.insert(static_cast<size_t>(i), ",");
    return digits;
}

// A magnitude as integer digits and fraction digits, exactly `decimals` of them.
struct Fixed {
    bool negative = false;
    std::string integer;
    std::string fraction;
};

// Rounds |v| to `decimals` places, halves away from zero. The digits past the rounding place
// come from an exactly rounded expansion 20 places longer, so ties are seen as ties.
Fixed ToFixed(double v, int decimals) {
    Fixed out;
    // The largest double has 309 integer digits; with the point and the 20 extra places that is
    // decimals + 330 characters, which fits.
    std::vector<char> buf(static_cast<size_t>(decimals) + 360);
    auto r = std::to_chars(buf.data(), buf.data() + buf.size(), std::fabs(v), std::chars_format::fixed,
                           decimals + 20);
    std::string text(buf.data(), r.ptr);
    size_t dot = text.find('.');
    std::string digits = text.substr(0, dot) + text.substr(dot + 1);
    size_t keep = dot + static_cast<size_t>(decimals);
    // The digit at keep is the first one dropped. 0.125 to two places has a 5 there and gives
    // 0.13, while 2.675 is stored slightly below its tie, shows a 4 and gives 2.67.
    bool up = digits[keep] >= '5';
    digits.resize(keep);
    if (up) {
        // Carries through trailing nines. 99.96 to one place keeps 999, which turns into 000; the
        // new leading 1 makes 1000, and dot moves to 3 so that the split gives 100 and 0.
        size_t i = digits.size();
        while (i > 0 && digits[i - 1] == '9') digits[--i] = '0';
        if (i == 0) {
            digits.insert(digits.begin(), '1');
            ++dot;
        } else {
            ++digits[i - 1];
        }
    }
    out.integer = digits.substr(0, dot);
    out.fraction = digits.substr(dot);
    bool zero = digits.find_first_not_of('0') == std::string::npos;
    out.negative = std::signbit(v) && !zero;  // no "-0"
    return out;
}

Fixed ToFixed(uint64_t magnitude, bool negative, int decimals) {
    // Integers skip the double path, which could not hold every 64-bit value exactly.
    return {negative && magnitude != 0, std::to_string(magnitude),
            std::string(static_cast<size_t>(decimals), '0')};
}

std::string Join(const Fixed& f, bool groups) {
    std::string s = f.negative ? "-" : "";
    s += groups ? Grouped(f.integer) : f.integer;
    if (!f.fraction.empty()) s += "." + f.fraction;
    return s;
}

// Shortest round-trip text, with an exponent for very large and very small magnitudes.
template <class F>
std::string Shortest(F v) {
    if (std::isnan(v)) return "NaN";
    if (std::isinf(v)) return v > 0 ? "Infinity" : "-Infinity";
    if (v == 0) return "0";
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific);
    std::string sci(buf, r.ptr);  // "-1.2345e+20"
    size_t e = sci.find('e');
    int exponent = std::atoi(sci.c_str() + e + 1);
    bool negative = sci[0] == '-';
    std::string mantissa = sci.substr(negative ? 1 : 0, e - (negative ? 1 : 0));
    std::string digits;
    for (char c : mantissa)
        if (c != '.') digits += c;
    std::string out = negative ? "-" : "";
    // Plain notation covers exponents -4 to 14: 0.0001 stays as it is, 0.00001 becomes 1E-05 and
    // 1e15 becomes 1E+15. The exponent has at least two digits.
    if (exponent >= 15 || exponent < -4) {
        out += digits.substr(0, 1);
        if (digits.size() > 1) out += "." + digits.substr(1);
        std::string ex = std::to_string(std::abs(exponent));
        if (ex.size() < 2) ex = "0" + ex;
        return out + "E" + (exponent < 0 ? "-" : "+") + ex;
    }
    if (exponent < 0) return out + "0." + std::string(static_cast<size_t>(-exponent - 1), '0') + digits;
    size_t intDigits = static_cast<size_t>(exponent) + 1;
    // Shortest digits may end before the units place: 1200 has the digits 12 and exponent 3, so
    // two zeros are appended.
    if (digits.size() <= intDigits) return out + digits + std::string(intDigits - digits.size(), '0');
    return out + digits.substr(0, intDigits) + "." + digits.substr(intDigits);
}

// A pattern of '0', '#', ',' and '.': '0' is a digit always written, '#' one written only when
// significant, a ',' among the integer placeholders turns on group commas.
std::string Custom(std::string_view pattern, const std::function<Fixed(int)>& fixedFor,
                   std::string_view item) {
    size_t dot = pattern.find('.');
    std::string_view intPart = pattern.substr(0, dot);
    std::string_view fracPart = dot == std::string_view::npos ? std::string_view() : pattern.substr(dot + 1);
    int minInt = 0, minFrac = 0, maxFrac = 0;
    bool groups = false, seenZero = false;
    for (char c : intPart) {
        if (c == '0')
            seenZero = true;
        else if (c == ',')
            groups = true;
        else if (c != '#')
            Fail("unsupported custom format character", item);
        if (seenZero && c == '0') ++minInt;
    }
    if (!intPart.empty() && intPart.back() == ',') Fail("a trailing ',' (scaling) is not supported", item);
    for (char c : fracPart) {
        if (c == '0') {
            // The counts differ as soon as a '#' has been seen, so required decimals must come
            // before optional ones.
            if (maxFrac != minFrac) Fail("'0' after '#' in the decimals", item);
            ++minFrac;
        } else if (c != '#') {
            Fail("unsupported custom format character", item);
        }
        ++maxFrac;
    }
    // Rounding happens once, at the longest length allowed, and only then are optional zeros
    // dropped. For "#,##0.0#", 1234.5 arrives as 1234 and 50, loses one zero and gives 1,234.5.
    Fixed f = fixedFor(maxFrac);
    while (static_cast<int>(f.fraction.size()) > minFrac && f.fraction.back() == '0') f.fraction.pop_back();
    // For an all-zero integer part the search returns npos, and min turns that into erasing
    // everything. The padding below then restores minInt digits, so 0.5 gives .5 with "#.##" and
    // 0.5 with "0.##".
    f.integer.erase(0, std::min(f.integer.find_first_not_of('0'), f.integer.size()));
    if (static_cast<int>(f.integer.size()) < minInt)
        f.integer.insert(0, static_cast<size_t>(minInt) - f.integer.size(), '0');
    return Join(f, groups);
}

int Precision(std::string_view format, int fallback, std::string_view item) {
    if (format.size() == 1) return fallback;
    int n = 0;
    auto r = std::from_chars(format.data() + 1, format.data() + format.size(), n);
    // IsStandard has ensured that only digits follow the letter, so what can fail here is a number
    // too large for int or above 99.
    if (r.ec != std::errc() || r.ptr != format.data() + format.size() || n > 99) Fail("bad precision", item);
    return n;
}

// A letter followed only by digits, such as N0, is a standard format. Anything else non-empty goes
// to Custom, which rejects characters it doesn't know.
bool IsStandard(std::string_view format) {
    if (format.empty() || !std::isalpha(static_cast<unsigned char>(format[0]))) return false;
    for (size_t i = 1; i < format.size(); ++i)
        if (!std::isdigit(static_cast<unsigned char>(format[i]))) return false;
    return true;
}

}  // namespace

std::string FormatArg::ToString(std::string_view format) const {
    // Text arguments ignore the item format, even an invalid one.
    if (auto* text = std::get_if<std::string>(&value_)) return *text;
    bool isInteger = std::holds_alternative<int64_t>(value_) || std::holds_alternative<uint64_t>(value_);
    bool negative = false;
    uint64_t magnitude = 0;
    double asDouble = 0;
    if (auto* i = std::get_if<int64_t>(&value_)) {
        negative = *i < 0;
        // Negating after the cast to unsigned also works for the smallest int64, whose magnitude
        // doesn't fit in int64.
        magnitude = negative ? 0 - static_cast<uint64_t>(*i) : static_cast<uint64_t>(*i);
        asDouble = static_cast<double>(*i);
    } else if (auto* u = std::get_if<uint64_t>(&value_)) {
        magnitude = *u;
        asDouble = static_cast<double>(*u);
    } else if (auto* f = std::get_if<float>(&value_)) {
        asDouble = *f;
    } else {
        asDouble = std::get<double>(value_);
    }
    // Used in error messages only. The argument doesn't know its own index, so the message shows 0
    // for any position.
    std::string item = "{0:" + std::string(format) + "}";

    if (format.empty() || format == "G" || format == "g") {
        if (isInteger) return (negative ? "-" : "") + std::to_string(magnitude);
        // Kept as float so that the shortest digits are those of the float, not of its widened
        // value.
        if (auto* f = std::get_if<float>(&value_)) return Shortest(*f);
        return Shortest(asDouble);
    }
    // Must come before the numeric formats, because ToFixed expects digits and a decimal point.
    if (!isInteger && (std::isnan(asDouble) || std::isinf(asDouble))) return Shortest(asDouble);
    // Passed as a function because Custom learns the number of decimals only after reading its
    // pattern.
    auto fixedFor = [&](int decimals) {
        return isInteger ? ToFixed(magnitude, negative, decimals) : ToFixed(asDouble, decimals);
    };
    if (!IsStandard(format)) return Custom(format, fixedFor, item);

    char kind = static_cast<char>(std::toupper(static_cast<unsigned char>(format[0])));
    switch (kind) {
        case 'D': {
            if (!isInteger) Fail("'D' needs an integer", item);
            std::string digits = std::to_string(magnitude);
            size_t width = static_cast<size_t>(Precision(format, 0, item));
            // The width counts digits without the sign: -5 with D3 gives -005.
            if (digits.size() < width) digits.insert(0, width - digits.size(), '0');
            return (negative ? "-" : "") + digits;
        }
        case 'X': {
            if (!isInteger) Fail("'X' needs an integer", item);
            uint64_t bits = negative ? 0 - magnitude : magnitude;  // two's complement, as stored
            char buf[32];
            auto r = std::to_chars(buf, buf + sizeof buf, bits, 16);
            std::string digits(buf, r.ptr);
            if (format[0] == 'X')
                for (char& c : digits) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
            size_t width = static_cast<size_t>(Precision(format, 0, item));
            if (digits.size() < width) digits.insert(0, width - digits.size(), '0');
            return digits;
        }
        case 'N':
        case 'F': {
            return Join(fixedFor(Precision(format, 2, item)), kind == 'N');
        }
        default:
            Fail("unsupported format", item);
    }
}

std::string FormatList(std::string_view format, const std::vector<FormatArg>& args) {
    std::string out;
    for (size_t i = 0; i < format.size(); ++i) {
        char c = format[i];
        if (c == '}') {
            if (i + 1 < format.size() && format[i + 1] == '}') {
                out += '}';
                ++i;
                continue;
            }
            Fail("a '}' without its '{'", format);
        }
        if (c != '{') {
            out += c;
            continue;
        }
        if (i + 1 < format.size() && format[i + 1] == '{') {
            out += '{';
            ++i;
            continue;
        }
        // The first '}' ends the item, so an item format can't contain one. In {0,6:F1} the colon
        // is cut before the comma is sought, which keeps the comma of a pattern such as {0:#,##0}
        // from being read as an alignment.
        size_t close = format.find('}', i);
        if (close == std::string_view::npos) Fail("a '{' without its '}'", format);
        std::string_view field = format.substr(i + 1, close - i - 1);
        size_t colon = field.find(':');
        std::string_view head = field.substr(0, colon);
        std::string_view itemFormat =
            colon == std::string_view::npos ? std::string_view() : field.substr(colon + 1);
        size_t comma = head.find(',');
        std::string_view indexText = head.substr(0, comma);
        size_t index = 0;
        auto r = std::from_chars(indexText.data(), indexText.data() + indexText.size(), index);
        // The whole text must be consumed, so blanks or a sign around the index are rejected.
        if (indexText.empty() || r.ec != std::errc() || r.ptr != indexText.data() + indexText.size())
            Fail("a bad argument index", format);
        if (index >= args.size())
            Fail("argument " + std::to_string(index) + " missing (" + std::to_string(args.size()) + " given)",
                 format);
        int alignment = 0;
        if (comma != std::string_view::npos) {
            std::string_view a = head.substr(comma + 1);
            auto ar = std::from_chars(a.data(), a.data() + a.size(), alignment);
            if (a.empty() || ar.ec != std::errc() || ar.ptr != a.data() + a.size())
                Fail("a bad alignment", format);
        }
        std::string text = args[index].ToString(itemFormat);
        size_t width = static_cast<size_t>(std::abs(alignment));
        // Alignment is a minimum width and longer text is never cut. Positive pads on the left and
        // negative on the right: 7 gives "  7" with 3 and "7  " with -3.
        if (text.size() < width) {
            std::string pad(width - text.size(), ' ');
            text = alignment > 0 ? pad + text : text + pad;
        }
        out += text;
        // The loop's own increment then steps past the closing brace.
        i = close;
    }
    return out;
}
