/*
 * Checks the avatar and background sheets and the download date against the rules the game's data
 * must keep. Both sheet tests run in two passes: ExpectKinds first reports each missing or
 * mistyped field, and the test stops there if it found one, because the second pass converts
 * fields without checking them again. The second pass then tests values, including links to the
 * word sheets and the contrast between ink and sky.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <regex>

#include "tests/content/words/ContentFiles.h"

using namespace content_test;
using nlohmann::json;

namespace {

enum class Kind { Int, Number, Bool, Text };

// JSON numbers keep the form they were written in: 1 passes as Int and as Number, while 1.0 and
// 0.5 pass only as Number.
bool IsKind(const json& v, Kind k) {
    switch (k) {
        case Kind::Int:
            return v.is_number_integer();
        case Kind::Number:
            return v.is_number();
        case Kind::Bool:
            return v.is_boolean();
        case Kind::Text:
            return v.is_string();
    }
    return false;
}

// The record parser rejects a member of the wrong kind; this names the row before the build does.
void ExpectKinds(const std::string& sheet, const json& rows,
                 const std::vector<std::pair<const char*, Kind>>& fields) {
    // contains() must come before the lookup, since a const json may not be indexed with an absent
    // key. It is also false for a row that is no object, so such a row is reported too. EXPECT
    // keeps going, so one run lists all the bad fields.
    for (size_t i = 0; i < rows.size(); ++i)
        for (const auto& [field, kind] : fields)
            EXPECT_TRUE(rows[i].contains(field) && IsKind(rows[i][field], kind))
                << sheet << " row " << i + 1 << ": field " << field << " missing or of the wrong kind";
}

// The values acquisitionCondition may take; the switch in the avatar test reports any other
// number.
constexpr int kDefault = 1, kStageClear = 2, kPlayDays = 3, kGacha = 4, kNotAvailable = 99;

// Relative luminance of an sRGB colour given as 0..255 channels.
double Luminance(int r, int g, int b) {
    // Undoes the sRGB curve for one channel. Channels 0 to 10 fall on the straight part (10 / 255
    // is about 0.0392), the rest on the power curve.
    auto lin = [](int c) {
        double v = c / 255.0;
        return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * lin(r) + 0.7152 * lin(g) + 0.0722 * lin(b);
}

}  // namespace

TEST(ContentAvatars, RowsFollowTheAcquisitionRules) {
    json rows = LoadSheet("AvatarData");
    ASSERT_TRUE(rows.is_array());
    ExpectKinds("AvatarData", rows,
                {{"id", Kind::Int},
                 {"nameId", Kind::Int},
                 {"templateName", Kind::Text},
                 {"value", Kind::Int},
                 {"ratio", Kind::Number},
                 {"silhouette", Kind::Bool},
                 {"category", Kind::Int},
                 {"acquisitionCondition", Kind::Int}});
    // The conversions below throw on a missing or mistyped field, so go on only when all the rows
    // passed.
    if (HasFailure()) return;

    std::vector<std::map<int, std::string>> names;
    // Loaded once, in the order of the sheets list, so that index l below names the same language
    // in both.
    for (const auto& sheet : WordSheetKinds()[0].sheets) names.push_back(Words(sheet));
    std::set<std::string> templates;
    // Starting from 0 means the first stage-clear value must be at least 1.
    int defaults = 0, gacha = 0, lastStageClear = 0;
    for (size_t i = 0; i < rows.size(); ++i) {
        const json& r = rows[i];
        SCOPED_TRACE("AvatarData row " + std::to_string(i + 1));
        int condition = r["acquisitionCondition"], value = r["value"];
        float ratio = r["ratio"];
        EXPECT_EQ(r["category"], 1) << "every outfit is of category Avatar";
        EXPECT_TRUE(templates.insert(r["templateName"].get<std::string>()).second) << "template used twice";
        EXPECT_FALSE(r["templateName"].get<std::string>().empty());
        for (size_t l = 0; l < names.size(); ++l)
            EXPECT_TRUE(names[l].count(r["nameId"]))
                << WordSheetKinds()[0].sheets[l] << " has no name " << r["nameId"];
        switch (condition) {
            case kDefault:
                ++defaults;
                EXPECT_EQ(r["id"], 1) << "a new save record owns and wears avatar 1";
                break;
            case kStageClear:
                // The result gauge runs from the previous stage-clear row's value to this one's.
                EXPECT_GT(value, lastStageClear) << "stage-clear rows go in ascending value order";
                // Updated even after a failure, so each row is compared with its direct
                // predecessor: with 10, 5, 7 only the 5 is reported.
                lastStageClear = value;
                break;
            case kPlayDays:
                EXPECT_GT(value, 0) << "a play-days outfit needs a number of days";
                break;
            case kGacha:
                ++gacha;
                EXPECT_GT(ratio, 0) << "a gacha outfit of weight 0 can never be drawn";
                break;
            case kNotAvailable:
                break;
            default:
                ADD_FAILURE() << "acquisitionCondition " << condition << " is none of 1, 2, 3, 4, 99";
        }
        // Runs for each row after the switch, so a weight left on a default, stage-clear,
        // play-days or unavailable outfit is reported.
        if (condition != kGacha) {
            EXPECT_EQ(ratio, 0) << "only gacha outfits are drawn by weight";
        }
    }
    // Together with the id check in the switch, this makes avatar 1 the single default outfit.
    EXPECT_EQ(defaults, 1) << "exactly one outfit is owned from the start";
    EXPECT_GT(gacha, 0) << "the gacha needs something to draw";
}

// Rows are used by position every five stages; each must parse and keep the dark ink readable.
TEST(ContentBackgrounds, ColoursParseAndKeepInkReadable) {
    json rows = LoadSheet("BackgroundData");
    ASSERT_TRUE(rows.is_array());
    ASSERT_FALSE(rows.empty()) << "the stage picks a row modulo the row count";
    ExpectKinds("BackgroundData", rows,
                {{"id", Kind::Int},
                 {"backgroundColor", Kind::Text},
                 {"sky", Kind::Text},
                 {"farHills", Kind::Text},
                 {"farFields", Kind::Text},
                 {"cloudColor", Kind::Text}});
    if (HasFailure()) return;
    const double ink = Luminance(0x4A, 0x3B, 0x33);
    // regex_match needs the whole string to fit. A fourth pair of digits is accepted but takes no
    // part in the luminance.
    const std::regex colour("#([0-9A-Fa-f]{2})([0-9A-Fa-f]{2})([0-9A-Fa-f]{2})([0-9A-Fa-f]{2})?");
    for (size_t i = 0; i < rows.size(); ++i) {
        // A named copy is needed because the match results point into this string.
        std::string text = rows[i]["backgroundColor"];
        SCOPED_TRACE("BackgroundData row " + std::to_string(i + 1) + " " + text);
        std::smatch m;
        // ASSERT leaves the test here, since the groups of a failed match are empty and stoi would
        // throw on them.
        ASSERT_TRUE(std::regex_match(text, m, colour))
            << "write colours as #rrggbb (an unreadable one turns white)";
        double sky = Luminance(std::stoi(m[1], nullptr, 16), std::stoi(m[2], nullptr, 16),
                               std::stoi(m[3], nullptr, 16));
        // Contrast is the lighter luminance over the darker, each plus 0.05. The ink comes to
        // about 0.048, so the sky needs about 0.392 to reach 4.5; white gives about 10.7.
        EXPECT_GE((sky + 0.05) / (ink + 0.05), 4.5) << "UI ink #4A3B33 is too faint on this sky";
    }
}

TEST(ContentSheets, DownloadDateIsOneCalendarDate) {
    // The pattern must cover the whole text, so final line breaks are removed first. Only \n is
    // stripped; a carriage return makes the match fail.
    std::string text = ReadText(SheetsDir() / "DownloadDate.txt");
    while (!text.empty() && text.back() == '\n') text.pop_back();
    std::smatch m;
    ASSERT_TRUE(std::regex_match(text, m, std::regex(R"((\d{4})-(\d{2})-(\d{2}))")))
        << "\"" << text << "\" is not one YYYY-MM-DD line";
    // stoi reads base 10 here, so "08" and "09" become 8 and 9 despite the leading zero.
    int month = std::stoi(m[2]), day = std::stoi(m[3]);
    EXPECT_TRUE(month >= 1 && month <= 12 && day >= 1 && day <= 31) << text;
}
