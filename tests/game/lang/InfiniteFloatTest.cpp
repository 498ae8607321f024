// The big-number type: its normal forms, arithmetic across exponents, comparisons, functions,
// the letter-unit and Chinese-numeral texts, text that is not a number, and the language's pick.
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>

#include "game/lang/InfiniteFloat.h"
#include "tests/game/lang/LangTestWorld.h"
#include "tests/support/TestWorld.h"
#include "util/DataContract.h"

namespace {

using engine::test::TestWorld;

// The mantissa may differ by one part in 100,000 of the expected value, about 0.01 for 999,
// because it is a float. The exponent must match exactly. An expected 0 leaves no tolerance at
// all, so zero has to come out exact.
void ExpectForm(const InfiniteFloat& n, float value, int64_t index, const std::string& what) {
    EXPECT_NEAR(n.Value(), value, std::abs(value) * 1e-5f) << what;
    EXPECT_EQ(n.Index(), index) << what;
}

// Rows reach the same form by different routes: 25e4 is 250,000, and since the exponent must be a
// multiple of three the spare power of ten goes into the mantissa, giving 250 with exponent 3. In
// the same way 0.0005e6 and 5000e-1 both end as 500 with exponent 0.
TEST(InfiniteFloat, EveryConstructorGivesTheNormalForm) {
    struct Case {
        const char* what;
        InfiniteFloat n;
        float value;
        int64_t index;
    } cases[] = {
        {"1500", InfiniteFloat(1500), 1.5f, 3},
        {"0.015", InfiniteFloat(0.015f), 1.5f, -2},
        {"25e4 moves the remainder", InfiniteFloat(25.0f, 4), 250, 3},
        {"999 stays", InfiniteFloat(999), 999, 0},
        {"zero", InfiniteFloat(0.0f, 7), 0, 0},
        {"negative", InfiniteFloat(-12345.0f), -12.345f, 3},
        {"negative below one", InfiniteFloat(-0.5f), -5, -1},
        {"tiny mantissa, large exponent", InfiniteFloat::CreateInstance(0.0005f, 6), 500, 0},
        {"large mantissa, negative exponent", InfiniteFloat::CreateInstance(5000, -1), 500, 0},
        {"an exponent below zero by a remainder", InfiniteFloat(2.0f, -4), 2, -4},
        {"a whole number beyond 10^9 keeps thousands", InfiniteFloat(uint64_t{12345678901234}), 12.345678f,
         12},
        {"negative whole number", InfiniteFloat(-2000), -2, 3},
    };
    for (const Case& c : cases) {
        ExpectForm(c.n, c.value, c.index, c.what);
        bool zero = c.n.Value() == 0;
        float magnitude = std::abs(c.n.Value());
        // Zero has no leading digit, so it would fail the lower bound of 1. Its exact form, 0 with
        // exponent 0, was already checked above.
        if (zero) continue;
        // From exponent 0 upwards exponents go in steps of three and the mantissa stays in [1,
        // 1000). Below 0 any exponent is allowed and the mantissa stays in [1, 10), so -0.5 is -5
        // with exponent -1.
        if (c.n.Index() >= 0) {
            EXPECT_EQ(c.n.Index() % 3, 0) << c.what;
            EXPECT_GE(magnitude, 1) << c.what;
            EXPECT_LT(magnitude, 1000) << c.what;
        } else {
            EXPECT_GE(magnitude, 1) << c.what;
            EXPECT_LT(magnitude, 10) << c.what;
        }
    }
}

// Both operands must be brought to one exponent before adding: 500 is 0.0005 of 10^6, so 5e6 + 500
// gives 5.0005 with exponent 6. Results are then put back into the normal form, as when 10^6 -
// 10^3 = 999,000 becomes 999 with exponent 3. The double rows use 1e300, which a float cannot
// hold, so the double must not be narrowed before its exponent is split off: 1e300 / 2000 = 5e296,
// stored as 500 with exponent 294.
TEST(InfiniteFloat, ArithmeticAcrossExponents) {
    using F = InfiniteFloat;
    struct Case {
        const char* what;
        InfiniteFloat result;
        float value;
        int64_t index;
    } cases[] = {
        {"999 + 2 carries into thousands", F(999) + F(2), 1.001f, 3},
        {"a small addend is scaled down", F(5.0f, 6) + F(500), 5.0005f, 6},
        {"the larger exponent second", F(500) + F(5.0f, 6), 5.0005f, 6},
        {"an addend far below vanishes", F(1.0f, 60) + F(1), 1, 60},
        {"subtraction falls back a unit", F(1.0f, 6) - F(1.0f, 3), 999, 3},
        {"to zero", F(1234) - F(1234), 0, 0},
        {"product adds exponents", F(2.0f, 30) * F(3.0f, 30), 6, 60},
        {"quotient subtracts them", F(6.0f, 60) / F(3.0f, 30), 2, 30},
        {"below one", F(1) / F(4), 2.5f, -1},
        {"plus a float", F(1.5f, 3) + 500.0f, 2, 3},
        {"float minus it", 2000.0f - F(1.5f, 3), 500, 0},
        {"it minus a float", F(1.5f, 3) - 2000.0f, -500, 0},
        {"times a float", 4.0f * F(300), 1.2f, 3},
        {"float over it", 1.0f / F(2.0f, 3), 5, -4},
        {"times a double beyond a float", F(2) * 1e300, 2, 300},
        {"double over it", 1e300 / F(2.0f, 3), 500, 294},
        {"over a double", F(1.0f, 3) / 1e-3, 1, 6},
        {"Lerp halfway", F::Lerp(F(0), F(1.0f, 6), 0.5f), 500, 3},
    };
    // The operators already ran while the table was built, so this loop only compares. The label
    // tells which row failed.
    for (const Case& c : cases) ExpectForm(c.result, c.value, c.index, c.what);
}

TEST(InfiniteFloat, ComparesByExponentFirst) {
    using F = InfiniteFloat;
    // The mantissa 5 is smaller than 900, so comparing mantissas alone would give the opposite
    // answer.
    EXPECT_TRUE(F(5.0f, 3) > F(900)) << "5000 > 900";
    EXPECT_TRUE(F::Zero() > F(5.0f, -1)) << "zero has exponent 0, above every exponent below 0";
    EXPECT_TRUE(F(900) < F(5.0f, 3));
    // Equal numbers must satisfy both inclusive comparisons and fail the strict one.
    EXPECT_TRUE(F(2) <= F(2));
    EXPECT_TRUE(F(2) >= F(2));
    EXPECT_FALSE(F(2) < F(2));
    // Plain floats are compared by value, from either side: 1000.0f stands for 1 with exponent 3,
    // not for a mantissa of 1000.
    EXPECT_TRUE(F(1.5f, 3) > 1000.0f);
    EXPECT_TRUE(F(1.5f, 3) < 2000.0f);
    EXPECT_TRUE(1000.0f < F(1.5f, 3));
    EXPECT_TRUE(F(1.5f, 3) >= 1500.0f);
    EXPECT_TRUE(F(1.5f, 3) <= 1500.0f);
}

TEST(InfiniteFloat, Functions) {
    using F = InfiniteFloat;
    ExpectForm(F(10).Pow(3), 1, 3, "10^3");
    ExpectForm(F(10).Pow(-2), 1, -2, "10^-2");
    ExpectForm(F(7).Pow(0), 1, 0, "x^0");
    // Halving the exponent works directly for 10^6, which gives 10^3. An exponent of 3 does not
    // halve to a whole number, so the odd power has to pass into the mantissa: the root of 1000 is
    // 31.62 with exponent 0.
    ExpectForm(F(1.0f, 6).Sqrt(), 1, 3, "even exponent");
    ExpectForm(F(1.0f, 3).Sqrt(), 31.622777f, 0, "odd exponent");
    ExpectForm(F(1.0f, -1).Sqrt(), 3.1622777f, -1, "odd negative exponent");
    // The root of a negative number is zero, not NaN.
    ExpectForm(F(-4).Sqrt(), 0, 0, "negative");
    ExpectForm(F::Factorial(0), 1, 0, "0!");
    ExpectForm(F::Factorial(10), 3.6288f, 6, "10!");
    // 30! is about 2.6525e32, and 32 is not a multiple of three, hence 265.25 with exponent 30.
    ExpectForm(F::Factorial(30), 265.25286f, 30, "30!");
    EXPECT_THROW(F::Factorial(-1), std::invalid_argument);
    // Logarithm and exponential are the natural ones, and they are checked with absolute
    // tolerances since their results are rounded floats.
    EXPECT_NEAR(F(1).Log().ToFloat(), 0, 1e-6f);
    EXPECT_NEAR(F(1000).Log().ToFloat(), std::log(1000.0f), 1e-3f);
    EXPECT_NEAR(F(1).Exp().ToFloat(), std::exp(1.0f), 1e-4f);
    EXPECT_NEAR(F(3).Pow(0.5f).ToFloat(), std::sqrt(3.0f), 1e-3f);
    // Floor works on the whole number, not on the stored mantissa: cutting 1.2345 itself would
    // give 1000 instead of 1234.
    ExpectForm(F(1234.5f).Floor(), 1.234f, 3, "whole thousands");
    ExpectForm(F(2.75f).Floor(), 2, 0, "");
    EXPECT_EQ(F(0.5f).Floor(), F::Zero());
    EXPECT_EQ(F(98765.4f).FloorToInt(), 98765);
    EXPECT_EQ(F(1.5f, 3).ToULong(), 1500u);
    // 1.5e12 does not fit in 32 bits, so the conversion has to be done in 64.
    EXPECT_EQ(F(1.5f, 12).ToULong(), 1500000000000u);
}

// Extra digits are cut, never rounded up, in these rows: 999999 stays 999.9K and 12.75 becomes
// 12.7. Past the last unit the text turns to an exponent, as 1.5e18 does after Q, or 1.0e6 with a
// list of two units. Arguments (2, 9) write the eight digits of 12345678 in full with separators,
// where the default gives 12.3M.
TEST(InfiniteFloat, LetterUnitTexts) {
    using F = InfiniteFloat;
    struct Case {
        std::string text, expected;
    } cases[] = {
        {F(999).ToStringInt(), "999"},
        {F(1234).ToStringInt(), "1.2K"},
        {F(12345678).ToStringInt(), "12.3M"},
        {F(1.5f, 18).ToStringInt(), "1.5e18"},
        {F(999999).ToStringInt(), "999.9K"},
        {F(1.5f, 15).ToStringInt(), "1.5Q"},
        {F(12345678).ToStringInt(2, 9), "12,345,678"},
        {F(0.25f).ToStringInt(), "0"},
        {F(12.75f).ToString(), "12.7"},
        {F(12.75f).ToString(2, 3), "12.75"},
        {F(0.25f).ToString(), "2.50e-1"},
        {F(1234).ToString(std::vector<std::string>{"", " thousand"}), "1.2 thousand"},
        {F(1.0f, 6).ToString(std::vector<std::string>{"", " thousand"}), "1.0e6"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.text, c.expected);
}

// Units here step by 10^4 instead of 10^3, so 1234 is still written in full and 12345 is the first
// row with a unit. Digits are cut here too: 98765 is 9.8765 units of 10^4 and reads 9.8万.
TEST(InfiniteFloat, ChineseNumeralTexts) {
    using F = InfiniteFloat;
    struct Case {
        std::string text, expected;
    } cases[] = {
        {F(12345).ToChineseNumeralsInt(), "1.2万"},    {F(123).ToChineseNumeralsInt(), "123"},
        {F(1234).ToChineseNumeralsInt(), "1234"},      {F(500000000).ToChineseNumeralsInt(), "5.0億"},
        {F(3.0f, 12).ToChineseNumeralsInt(), "3.0兆"}, {F(0.5f).ToChineseNumeralsInt(), "0"},
        {F(12.75f).ToChineseNumerals(), "12.7"},       {F(98765).ToChineseNumerals(), "9.8万"},
        {F(1.0f, 48).ToChineseNumerals(), "1.0極"},    {F(1.0f, 54).ToChineseNumerals(), "1.00極+3"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.text, c.expected);
}

TEST(InfiniteFloat, DivisionByZeroWarnsAndKeepsMantissaOne) {
    // The world has to exist before the divisions, because its log is where their warnings are
    // looked up.
    TestWorld w;
    InfiniteFloat n = InfiniteFloat(5.0f, 3) / InfiniteFloat::Zero();
    // 5 / 0 is infinite, so the mantissa is replaced by 1, while the exponent is still the
    // difference 3 - 0.
    ExpectForm(n, 1, 3, "the exponent is kept");
    EXPECT_TRUE(w.Logged(engine::LogLevel::Warning, "float value is Infinity."));
    InfiniteFloat nan = InfiniteFloat::Zero() / InfiniteFloat::Zero();
    ExpectForm(nan, 1, 0, "0 / 0");
    EXPECT_TRUE(w.Logged(engine::LogLevel::Warning, "float value is NaN."));
}

TEST(InfiniteFloat, ParsesNumbersAndNamesTextThatIsNot) {
    ExpectForm(InfiniteFloat::Parse("1500"), 1.5f, 3, "");
    ExpectForm(InfiniteFloat::Parse("-2.5e20"), -250, 18, "");
    ExpectForm(InfiniteFloat::Parse("1e300"), 1, 300, "beyond a float");
    // Parsing must use up the whole text: "12K" fails although it looks like a letter-unit text,
    // and so does a second number after a space. "1e99999" is well formed but beyond the range of
    // a double.
    for (const char* bad : {"", "12K", "abc", "1e99999", "1 2"}) {
        try {
            InfiniteFloat::Parse(bad);
            // This records a failure without throwing, so the remaining texts are still tried.
            ADD_FAILURE() << "\"" << bad << "\" parsed";
        } catch (const std::invalid_argument& e) {
            // The message must quote the rejected text, which keeps even the empty one visible as
            // a pair of quotes.
            EXPECT_NE(std::string(e.what()).find("\"" + std::string(bad) + "\""), std::string::npos)
                << e.what();
        }
    }
}

TEST(InfiniteFloat, StoredAsIndexAndValueElements) {
    std::string xml = DataContractXml::ToXml(InfiniteFloat(1.5f, 30));
    // The order of the elements, index before value, is part of the stored format. 1.5 is exact in
    // binary, so its text has no rounding digits.
    EXPECT_NE(xml.find("<index>30</index><value>1.5</value>"), std::string::npos) << xml;
    InfiniteFloat back = DataContractXml::FromXml<InfiniteFloat>(xml, InfiniteFloat());
    EXPECT_EQ(back, InfiniteFloat(1.5f, 30));
}

TEST(InfiniteFloat, LanguagesPickTheirUnits) {
    struct Case {
        const char* device;
        const char* expected;
    } cases[] = {{"ja", "1.2万"}, {"zh-CN", "1.2万"}, {"en", "12.3K"}};
    for (const Case& c : cases) {
        // A new world and manager are needed for each device, since the manager applies its
        // language when created.
        langtest::LangWorld w(c.device);
        LanguageManager* m = w.CreateManager();
        EXPECT_EQ(m->ToLocalizeInt(InfiniteFloat(12345)), c.expected) << c.device;
    }
}

}  // namespace
