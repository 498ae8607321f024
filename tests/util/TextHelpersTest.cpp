/*
 * Checks the small text, number and container helpers: versions, durations, digit grouping, easing
 * curves, compression, colours and tuples. Most tests are tables of inputs with the exact expected
 * output, including the borders where rounding, a sign or a missing part changes the result. They
 * need no world or frames, and no test depends on another. The compressed text is also read back
 * with zlib directly, so that the format itself is checked and not just the round trip.
 */
#include <gtest/gtest.h>
#include <zlib.h>

#include <deque>
#include <limits>
#include <map>
#include <string>

#include "engine/host/Base64.h"
#include "util/BoolExtensions.h"
#include "util/ColorExtensions.h"
#include "util/DictionaryExtensions.h"
#include "util/FloatExtentions.h"
#include "util/IntExtensions.h"
#include "util/QueueExtensions.h"
#include "util/StringExtensions.h"
#include "util/Tuple.h"

namespace {

TEST(CompareVersion, PartByPart) {
    struct Case {
        const char* a;
        const char* b;
        int expected;
    };
    // Parts are compared as numbers, so 10 is above 9 and 02 equals 2. The result is the
    // difference of the first parts that differ: 1.3 against 1.10 gives 3 - 10 = -7. If the shared
    // parts are equal, the text with fewer parts ranks higher, so 1.2 against 1.2.0 gives 1.
    const Case cases[] = {
        {"1.2.10", "1.2.9", 1}, {"1.2.9", "1.2.10", -1}, {"1.2", "1.2.0", 1},
        {"1.2.0", "1.2", -1},   {"1.3", "1.10", -7},     {"2", "1.9.9", 1},
        {"1.0.0", "1.0.0", 0},  {"1.02", "1.2", 0},      {"", "", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(StringExtensions::CompareVersion(c.a, c.b), c.expected) << c.a << " vs " << c.b;
    EXPECT_THROW(StringExtensions::CompareVersion("1.x", "1.2"), std::invalid_argument);
    // Text around the version is accepted, but three dotted numbers are required.
    EXPECT_TRUE(StringExtensions::IsVersion("v1.2.3-beta"));
    EXPECT_FALSE(StringExtensions::IsVersion("1.2"));
    EXPECT_FALSE(StringExtensions::IsVersion("a.b.c"));
}

TEST(DurationTexts, ClockStyle) {
    struct Case {
        float seconds;
        const char* timer;
        const char* time;
    };
    // The timer form drops minutes and hours while they are zero and cuts off the fraction, so
    // 5.99 gives 05. The other form keeps the minutes and shows milliseconds. 59.9996 is first
    // rounded to 60.000, which carries into the minutes in both.
    const Case cases[] =
        {
            {65.3f, "01:05", "01'05\"300"},    {5.99f, "05", "00'05\"990"},
            {0, "00", "00'00\"000"},           {3725.5f, "01:02:05", "01:02'05\"500"},
            {59.9996f, "01:00", "01'00\"000"},  // rounded to the millisecond first
        };
    for (const Case& c : cases) {
        EXPECT_EQ(FloatExtentions::ToTimerString(c.seconds), c.timer) << c.seconds;
        EXPECT_EQ(FloatExtentions::ToTimeString(c.seconds), c.time) << c.seconds;
    }
}

TEST(DurationTexts, UnitWords) {
    struct Case {
        float seconds;
        const char* day;
        bool isFull;
        const char* text;
        const char* countdown;
    };
    const float h = 3600, d = 86400;
    // The first text counts whole units passed; without isFull it shows at most two units and
    // drops a zero second one, so 60 gives 1m. The countdown then shows only the leading unit plus
    // one, even for an exact value: 60 gives 2m and 0 gives 1s. With isFull every smaller unit is
    // printed, and the countdown adds one second instead.
    const Case cases[] = {
        {30 * h, "", false, "30h", "31h"},  // an empty day unit folds days into hours
        {30 * h, "d", false, "1d06h", "2d"},
        {2 * d + 5 * h, "d", false, "2d05h", "3d"},
        {30 * h, "d", true, "1d06h00m00s", "1d06h00m01s"},
        {65, "d", false, "1m05s", "2m"},
        {60, "d", false, "1m", "2m"},
        {5.99f, "d", false, "5s", "6s"},
        {0, "d", false, "0s", "1s"},
        {65, "d", true, "1m05s", "1m06s"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FloatExtentions::ToTimeString(c.seconds, "s", "m", "h", c.day, c.isFull), c.text)
            << c.seconds;
        EXPECT_EQ(FloatExtentions::ToTimerString(c.seconds, "s", "m", "h", c.day, c.isFull), c.countdown)
            << c.seconds;
    }
    // 3725 s is 1 h and 125 s. Without a minute unit the 125 s stay together; without a seconds
    // unit the last 5 s are dropped.
    EXPECT_EQ(FloatExtentions::ToTimeString(3725, "s", "", "h", "d", false), "1h125s")
        << "minutes folded into seconds";
    EXPECT_EQ(FloatExtentions::ToTimeString(3725, "", "m", "h", "d", false), "1h02m") << "no seconds unit";
    EXPECT_EQ(FloatExtentions::ToTimeStringJ(3725, false), "1時間02分05秒");
    // The countdown adds its second before splitting into units: 59 + 1 = 60 carries into one full
    // minute.
    EXPECT_EQ(FloatExtentions::ToTimerStringJ(59), "1分00秒");
}

TEST(IntTexts, DigitsAndPrefixes) {
    EXPECT_EQ(IntExtensions::ToStringWithDigitCommas(1234567), "1,234,567");
    EXPECT_EQ(IntExtensions::ToTimeString(125), "02:05");
    struct Case {
        long long n;
        const char* text;
    };
    // The value is cut to one decimal, never rounded up: 999999999999999999 stays at 999.9P and
    // does not become 1000.0P. Values below 1000 in size keep all their digits, and the sign is
    // kept.
    for (Case c : {Case{999, "999"}, Case{-999, "-999"}, Case{1234, "1.2k"}, Case{1234567, "1.2M"},
                   Case{-1234, "-1.2k"}, Case{1000000000, "1.0G"}, Case{999999999999999999, "999.9P"},
                   Case{1000000000000000000, "1.0E"}})
        EXPECT_EQ(IntExtensions::ToMetricPrefix(c.n), c.text) << c.n;
    struct Digit {
        long long n;
        int i;
        int digit;
    };
    // Digits are counted from the right, starting at 1. Position 0 and positions beyond the number
    // give 0.
    for (Digit c :
         {Digit{1234, 1, 4}, Digit{1234, 4, 1}, Digit{1234, 5, 0}, Digit{1234, 0, 0}, Digit{70, 2, 7}})
        EXPECT_EQ(IntExtensions::PickUp(c.n, c.i), c.digit) << c.n << " digit " << c.i;
}

TEST(FloatHelpers, FloorAndEasingEnds) {
    EXPECT_FLOAT_EQ(FloatExtentions::Floor(1.239f, 2), 1.23f);
    // Floor goes towards minus infinity, so a negative value moves away from zero: -1.231 becomes
    // -1.3, not -1.2.
    EXPECT_FLOAT_EQ(FloatExtentions::Floor(-1.231f, 1), -1.3f);
    EXPECT_FLOAT_EQ(FloatExtentions::Floor(7.9f, 0), 7.0f);
    using Ease = float (*)(float);
    // The order matters: each family is listed as in, out, in-out, and the check below finds the
    // in-out curves by i % 3 == 2. A new family has to be added as three entries in the same
    // order.
    const Ease curves[] = {
        FloatExtentions::EaseInQuadratic,     FloatExtentions::EaseOutQuadratic,
        FloatExtentions::EaseInOutQuadratic,  FloatExtentions::EaseInCubic,
        FloatExtentions::EaseOutCubic,        FloatExtentions::EaseInOutCubic,
        FloatExtentions::EaseInQuartic,       FloatExtentions::EaseOutQuartic,
        FloatExtentions::EaseInOutQuartic,    FloatExtentions::EaseInQuintic,
        FloatExtentions::EaseOutQuintic,      FloatExtentions::EaseInOutQuintic,
        FloatExtentions::EaseInSinusoidal,    FloatExtentions::EaseOutSinusoidal,
        FloatExtentions::EaseInOutSinusoidal, FloatExtentions::EaseInCircular,
        FloatExtentions::EaseOutCircular,     FloatExtentions::EaseInOutCircular,
    };
    for (size_t i = 0; i < std::size(curves); ++i) {
        EXPECT_NEAR(curves[i](0), 0.0f, 1e-6) << "curve " << i;
        EXPECT_NEAR(curves[i](1), 1.0f, 1e-6) << "curve " << i;
        // Each value is compared with the one 0.05 before it, so no curve may dip. The summed
        // float may step past 1, which is why the end is checked separately above.
        for (float p = 0.05f; p <= 1.0f; p += 0.05f)
            EXPECT_GE(curves[i](p), curves[i](p - 0.05f)) << "curve " << i;
        if (i % 3 == 2) {
            EXPECT_NEAR(curves[i](0.5f), 0.5f, 1e-6) << "in-out curve " << i << " is symmetric";
        }
    }
    // The out curves start fast: 1 - 0.5^2 = 0.75 and 1 - 0.5^3 = 0.875. An in curve mistaken for
    // an out curve would pass the checks on both ends but fail here.
    EXPECT_FLOAT_EQ(FloatExtentions::EaseOutQuadratic(0.5f), 0.75f);
    EXPECT_FLOAT_EQ(FloatExtentions::EaseOutCubic(0.5f), 0.875f);
}

TEST(Compression, RawDeflateInBase64Lines) {
    std::string text;
    // The changing numbers keep the text from shrinking too far, so the packed result spans
    // several lines.
    for (int i = 0; i < 200; ++i) text += "だいこん " + std::to_string(i * 7919) + " radish\n";
    std::string packed = StringExtensions::Compression(text);
    EXPECT_EQ(StringExtensions::DeCompression(packed), text);
    size_t start = 0;
    while (true) {
        size_t end = packed.find("\r\n", start);
        // On the last line end is npos, and the huge length makes substr take everything that is
        // left.
        std::string line = packed.substr(start, end - start);
        if (end == std::string::npos) {
            EXPECT_LE(line.size(), 76u);
            break;
        }
        EXPECT_EQ(line.size(), 76u);
        start = end + 2;
    }
    // No zlib header: a raw inflate reads it.
    std::string bytes = engine::Base64::Decode(packed);
    z_stream z{};
    // Negative window bits tell zlib to expect raw deflate data with a 32 KB window. Data that
    // began with a zlib header would be refused.
    ASSERT_EQ(inflateInit2(&z, -15), Z_OK);
    std::string out(text.size(), '\0');
    z.next_in = reinterpret_cast<Bytef*>(bytes.data());
    z.avail_in = static_cast<uInt>(bytes.size());
    z.next_out = reinterpret_cast<Bytef*>(out.data());
    z.avail_out = static_cast<uInt>(out.size());
    // The output buffer has exactly the size of the original text, so one call has to reach the
    // end of the stream.
    EXPECT_EQ(inflate(&z, Z_FINISH), Z_STREAM_END);
    inflateEnd(&z);
    EXPECT_EQ(out, text);
    // Written elsewhere by another raw DEFLATE encoder.
    EXPECT_EQ(StringExtensions::DeCompression("e9y44HFjy+PGyY+bJisUJaZkFmegUgA="),
              "だいこん radish radish radish");
}

TEST(StringConversions, NumbersColoursAndShiftJis) {
    // Spaces after a comma are accepted, and an empty text gives an empty list. Anything else that
    // is not a number throws, even after valid digits as in 12abc.
    EXPECT_EQ(StringExtensions::ToIntList("1, 2,-3"), (std::vector<int>{1, 2, -3}));
    EXPECT_TRUE(StringExtensions::ToIntList("").empty());
    EXPECT_THROW(StringExtensions::ToIntList("1,x"), std::invalid_argument);
    EXPECT_THROW(StringExtensions::ToInt("12abc"), std::invalid_argument);

    struct ColorCase {
        const char* text;
        engine::Color color;
    };
    // Magenta is the answer to a text that cannot be read: no leading #, a wrong number of digits,
    // a letter beyond F, or nothing at all. Callers get a colour and not an exception.
    const engine::Color magenta{1, 0, 1, 1};
    for (ColorCase c :
         {ColorCase{"#FF8000", {1, 128 / 255.0f, 0, 1}},
          ColorCase{"#ff800080", {1, 128 / 255.0f, 0, 128 / 255.0f}}, ColorCase{"#f00", {1, 0, 0, 1}},
          ColorCase{"Red", {1, 0, 0, 1}}, ColorCase{"FF8000", magenta}, ColorCase{"#12345", magenta},
          ColorCase{"#GG0000", magenta}, ColorCase{"", magenta}}) {
        engine::Color got = StringExtensions::ToColor(c.text);
        EXPECT_NEAR(got.r, c.color.r, 1e-6) << c.text;
        EXPECT_NEAR(got.g, c.color.g, 1e-6) << c.text;
        EXPECT_NEAR(got.b, c.color.b, 1e-6) << c.text;
        EXPECT_NEAR(got.a, c.color.a, 1e-6) << c.text;
    }
    EXPECT_EQ(ColorExtensions::ToColorCode(StringExtensions::ToColor("#A1B2C3")), "#A1B2C3");
    // Channels are held to 0..1: 0.8 + 0.5 ends at 1, and an alpha of -1 becomes 0.
    EXPECT_EQ(ColorExtensions::AddR({0.8f, 0, 0, 1}, 0.5f), (engine::Color{1, 0, 0, 1}));
    EXPECT_EQ(ColorExtensions::SetA({0.2f, 0.2f, 0.2f, 1}, -1), (engine::Color{0.2f, 0.2f, 0.2f, 0}));

    struct SjisCase {
        const char* text;
        bool pictograph;
    };
    // One such character anywhere is enough, as the middle of the third-last text's successor
    // shows; kana, kanji, the backslash and the tilde do not count.
    for (SjisCase c :
         {SjisCase{"radish", false}, SjisCase{"だいこん大根ダイコン", false}, SjisCase{"\\~", false},
          SjisCase{"🥕", true}, SjisCase{"a☃b", true}, SjisCase{"", false}})
        EXPECT_EQ(StringExtensions::CheckPictograph(c.text), c.pictograph) << c.text;
}

TEST(SmallHolders, QueuesDictionariesTuples) {
    std::deque<int> queue = {1, 2, 3};
    // The new value goes to the front of the deque, so it is ahead of those already waiting.
    QueueExtensions::EnqueueEnd(queue, 9);
    EXPECT_EQ(queue, (std::deque<int>{9, 1, 2, 3}));
    std::map<std::string, int> map = {{"a", 1}};
    EXPECT_EQ(DictionaryExtensions::GetOrDefault(map, "a", 5), 1);
    EXPECT_EQ(DictionaryExtensions::GetOrDefault(map, "b", 5), 5);
    EXPECT_TRUE(map.find("b") == map.end()) << "nothing inserted";
    EXPECT_EQ(BoolExtensions::ToIntPlusMinus(false), -1);

    auto t = TupleCreate(3, std::string("radish"));
    EXPECT_EQ(t.ToString(), "Tuple(3, radish)");
    EXPECT_EQ(t, TupleCreate(3, std::string("radish")));
    EXPECT_FALSE(t == TupleCreate(4, std::string("radish")));
    // Equal tuples must give equal hash codes, or a lookup in a hashed container would miss them.
    EXPECT_EQ(t.GetHashCode(), TupleCreate(3, std::string("radish")).GetHashCode());
    int n = 0;
    std::string s;
    TupleUnpack(t, n, s);
    EXPECT_EQ(n, 3);
    EXPECT_EQ(s, "radish");
}

TEST(IntExtensions, AddSaturatedHoldsTheSumToTheInt32Range) {
    constexpr int32_t kMax = std::numeric_limits<int32_t>::max(), kMin = std::numeric_limits<int32_t>::min();
    struct Case {
        int32_t a;
        int64_t b;
        int32_t sum;
    };
    // The sum is held at the limits and does not wrap. With the 64-bit extremes even a plain
    // 64-bit addition would overflow, so the helper cannot simply add first and clamp afterwards.
    // kMax + kMin is -1 and needs no clamping.
    for (Case c : {Case{5, 3, 8}, Case{5, -8, -3}, Case{kMax, 1, kMax}, Case{kMax - 1, 1, kMax},
                   Case{kMin, -1, kMin}, Case{kMax, std::numeric_limits<int64_t>::max(), kMax},
                   Case{kMin, std::numeric_limits<int64_t>::min(), kMin}, Case{kMax, kMin, -1}})
        EXPECT_EQ(IntExtensions::AddSaturated(c.a, c.b), c.sum) << c.a << " + " << c.b;
}

}  // namespace
