/*
 * Reads typed fields from one JSON row and parses id lists, throwing SheetError on values that do
 * not fit. Each reader asks Member for the field, returns with `out` untouched when there is none,
 * and writes `out` only after its checks pass. Fail puts the place built by Where in front of the
 * message.
 */
#include "game/data/SheetRecord.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

// Rows are counted from 1 in messages, so index_ 0 reads "row 1"; a null field leaves the field
// part out.
std::string SheetRow::Where(const char* field) const {
    std::string where =
        "sheet " + (sheet_.empty() ? std::string("?") : sheet_) + ", row " + std::to_string(index_ + 1);
    if (field) where += ", field " + std::string(field);
    return where;
}

void SheetRow::Fail(const char* field, const std::string& what) const {
    throw SheetError(Where(field) + ": " + what);
}

// A JSON null counts as missing. The pointer refers into the row's JSON, so it is valid only while
// that lives.
const nlohmann::json* SheetRow::Member(const char* field) const {
    auto it = row_.find(field);
    if (it == row_.end() || it->is_null()) return nullptr;
    return &*it;
}

void SheetRow::Int(const char* field, int& out) const {
    const auto* v = Member(field);
    if (!v) return;
    // Whole numbers as integers or as floats (1.0), within the int range.
    const double x = v->is_number() ? v->get<double>() : NAN;
    if (!v->is_number() || std::floor(x) != x) Fail(field, "expected a whole number, got " + v->dump());
    // Checked before the casts, because converting a double outside the int range is undefined;
    // 2147483648 fails here.
    if (x < std::numeric_limits<int>::min() || x > std::numeric_limits<int>::max())
        Fail(field, "expected a whole number from " + std::to_string(std::numeric_limits<int>::min()) +
                        " to " + std::to_string(std::numeric_limits<int>::max()) + ", got " + v->dump());
    out = v->is_number_integer() ? static_cast<int>(v->get<long long>()) : static_cast<int>(x);
}

void SheetRow::Float(const char* field, float& out) const {
    const auto* v = Member(field);
    if (!v) return;
    if (!v->is_number()) Fail(field, "expected a number, got " + v->dump());
    const double x = v->get<double>();
    // Written as a negated <= so that NaN, for which the comparison is false, fails along with
    // values such as 1e39.
    if (!(std::fabs(x) <= std::numeric_limits<float>::max()))
        Fail(field, "expected a number within the float range, got " + v->dump());
    out = static_cast<float>(x);
}

void SheetRow::Bool(const char* field, bool& out) const {
    const auto* v = Member(field);
    if (!v) return;
    if (!v->is_boolean()) Fail(field, "expected true or false, got " + v->dump());
    out = v->get<bool>();
}

void SheetRow::Text(const char* field, std::string& out) const {
    const auto* v = Member(field);
    if (!v) return;
    if (!v->is_string()) Fail(field, "expected text, got " + v->dump());
    out = v->get<std::string>();
}

void SheetRow::OptionalText(const char* field, std::optional<std::string>& out) const {
    const auto* v = Member(field);
    if (!v) return;
    if (!v->is_string()) Fail(field, "expected text, got " + v->dump());
    out = v->get<std::string>();
}

// Walks from comma to comma: "12,-3" gives [12, -3], while "12," ends in an empty piece and
// throws.
std::vector<int> ParseIdList(const std::string& text, const std::string& what) {
    std::vector<int> ids;
    size_t start = 0;
    while (true) {
        size_t comma = text.find(',', start);
        std::string piece =
            text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        int id = 0;
        const char* first = piece.data();
        const char* last = first + piece.size();
        if (!piece.empty() && *first == '+') ++first;  // a decimal integer may carry its sign
        auto [ptr, ec] = std::from_chars(first, last, id);
        // from_chars skips no spaces, so "12, 15" fails; ptr short of last refuses "12x", and ec
        // also catches numbers beyond int.
        if (piece.empty() || ec != std::errc() || ptr != last)
            throw SheetError(what + " '" + text + "' is not a comma-separated list of whole numbers");
        ids.push_back(id);
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    return ids;
}
