/*
 * Pins down the text produced by Format for numbers, booleans, strings and placeholders, and the
 * errors raised for malformed format strings. Both tests are tables: one pairs expected with
 * actual text, the other pairs a bad format with a fragment its FormatError must contain.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>

#include "util/Format.h"

namespace {

TEST(Format, FormatsTheGamesTexts) {
    struct Case {
        std::string expected;
        std::string actual;
    };
    // The Format calls run while this table is built, so an exception from one row ends the test
    // before a comparison is made. Halves round away from zero: 1234.5 gives 1,235, not the even
    // 1,234. D2 counts digits without the sign, so -5 becomes -05. Plain {0} keeps 1e14 written
    // out but changes to an exponent at 1e15, and likewise between 0.0001 and 0.00001. In {{{0}}}
    // the outer pairs are literal braces around the placeholder, giving {3}.
    const Case cases[] = {
        {"1,234,567", Format("{0:N0}", 1234567)},
        {"-1,234,567", Format("{0:N0}", -1234567)},
        {"999", Format("{0:N0}", 999)},
        {"0", Format("{0:N0}", 0)},
        {"1,235", Format("{0:N0}", 1234.5)},
        {"1,234.57", Format("{0:N}", 1234.567)},
        {"07", Format("{0:D2}", 7)},
        {"123", Format("{0:D2}", 123)},
        {"-05", Format("{0:D2}", -5)},
        {"00:05", Format("{0:D2}:{1:D2}", 0, 5)},
        {"2.5", Format("{0:F1}", 2.45)},  // halves away from zero, 2.45 being just above in binary
        {"0.1", Format("{0:F1}", 0.05)},
        {"3.0", Format("{0:F1}", 2.96f)},
        {"3.00", Format("{0:F2}", 3)},
        {"0.13", Format("{0:F2}", 0.125)},  // an exact half
        {"-0.13", Format("{0:F2}", -0.125)},
        {"0.00", Format("{0:F2}", -0.001)},  // no negative zero
        {"1,000,000", Format("{0:#,0}", 1000000)},
        {"12", Format("{0:#,0}", 12)},
        {"0", Format("{0:#,0}", 0)},
        {"1,235", Format("{0:#,0}", 1234.5f)},
        {"1,234.50", Format("{0:#,##0.00}", 1234.5)},
        {"1.5", Format("{0:0.#}", 1.5)},
        {"2", Format("{0:0.#}", 2.0)},
        {"007", Format("{0:000}", 7)},
        {"+3", Format("+{0}", 3)},
        {"12/30", Format("{0}/{1}", 12, 30)},
        {"30/12", Format("{1}/{0}", 12, 30)},
        {"1-1", Format("{0}-{0}", 1)},
        {"0.1", Format("{0}", 0.1f)},
        {"0.1", Format("{0}", 0.1)},
        {"2.5", Format("{0}", 2.5)},
        {"100000000000000", Format("{0}", 1e14)},
        {"1E+15", Format("{0}", 1e15)},
        {"0.0001", Format("{0}", 0.0001)},
        {"1E-05", Format("{0}", 0.00001)},
        {"18446744073709551615", Format("{0}", UINT64_MAX)},
        {"-9223372036854775808", Format("{0}", INT64_MIN)},
        {"FF", Format("{0:X}", 255)},
        {"00ff", Format("{0:x4}", 255)},
        {"True False", Format("{0} {1}", true, false)},
        {"Stage 3: radish", Format("Stage {0}: {1}", 3, "radish")},
        {"{3}", Format("{{{0}}}", 3)},
        {"   7|7   ", Format("{0,4}|{0,-4}", 7)},
        {"NaN", Format("{0:F2}", std::nan(""))},
    };
    for (const Case& c : cases) EXPECT_EQ(c.actual, c.expected);
}

TEST(Format, BadTextsNameTheProblem) {
    struct Case {
        const char* format;
        const char* part;
    };
    // Each format meets a single double argument, 1.5. That is why {1} finds no argument and
    // {0:D2} is refused: the D form needs an integer.
    const Case cases[] = {
        {"{0", "without its '}'"},     {"0}", "without its '{'"},        {"{1}", "argument 1 missing"},
        {"{a}", "bad argument index"}, {"{0:D2}", "needs an integer"},   {"{0:Q}", "unsupported format"},
        {"{0:0.#0}", "'0' after '#'"}, {"{0:0%}", "unsupported custom"}, {"{0,x}", "bad alignment"},
    };
    for (const Case& c : cases) {
        try {
            Format(c.format, 1.5);
            ADD_FAILURE() << c.format << " was accepted";
        } catch (const FormatError& e) {
            EXPECT_NE(std::string(e.what()).find(c.part), std::string::npos) << e.what();
            // Looks only for a double quote in the message, the sign that the offending text is
            // quoted there.
            EXPECT_NE(std::string(e.what()).find("\""), std::string::npos) << "names the text: " << e.what();
        }
    }
}

}  // namespace
