/*
 * Builds the text helpers on a few local functions: Split cuts without copying, ParseInt accepts
 * one whole integer, and Convert runs iconv. CompareVersion, ToIntList and ToInt turn a failed
 * parse into an exception, whereas ToColor answers unreadable text with magenta. Compression and
 * layer lookups go straight to the engine.
 */
#include "util/StringExtensions.h"

#include <iconv.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <regex>

#include "engine/core/Layers.h"
#include "engine/host/Deflate.h"

namespace {

// The parts are views into `text` and last only as long as its storage. Empty parts are kept:
// "1..2" gives "1", "" and "2", and an empty text gives one empty part.
std::vector<std::string_view> Split(std::string_view text, char by) {
    std::vector<std::string_view> parts;
    size_t start = 0;
    while (true) {
        size_t at = text.find(by, start);
        // When no separator is left, `at` is npos and the length is larger than the rest, which
        // substr cuts to the end of the text.
        parts.push_back(text.substr(start, at - start));
        if (at == std::string_view::npos) return parts;
        start = at + 1;
    }
}

std::string_view Trim(std::string_view s) {
    size_t b = s.find_first_not_of(" \t\r\n");
    if (b == std::string_view::npos) return {};
    return s.substr(b, s.find_last_not_of(" \t\r\n") - b + 1);
}

// Succeeds only when the whole trimmed text is one decimal int: " 12 " and "+5" pass, while "12a",
// an empty text and a value outside the range of int fail. After a failure `out` may already hold
// leading digits, so callers test the result first.
bool ParseInt(std::string_view text, int& out) {
    text = Trim(text);
    // from_chars accepts a minus sign but not a plus.
    if (!text.empty() && text[0] == '+') text.remove_prefix(1);
    auto r = std::from_chars(text.data(), text.data() + text.size(), out);
    return !text.empty() && r.ec == std::errc() && r.ptr == text.data() + text.size();
}

int VersionPart(std::string_view part, std::string_view version) {
    int v = 0;
    if (!ParseInt(part, v))
        throw std::invalid_argument("CompareVersion: \"" + std::string(part) + "\" in version \"" +
                                    std::string(version) + "\" is not a number");
    return v;
}

// One iconv pass; false when a character has no form in the target encoding.
bool Convert(const char* to, const char* from, std::string_view in, std::string& out) {
    iconv_t cd = iconv_open(to, from);
    if (cd == reinterpret_cast<iconv_t>(-1))
        throw std::runtime_error(std::string("iconv has no ") + to + " encoding");
    std::string input(in);
    char* src = input.data();
    size_t srcLeft = input.size();
    // Four bytes per input byte are enough for both directions used here: a half-width katakana
    // grows from one byte in CP932 to three in UTF-8.
    out.assign(input.size() * 4 + 16, '\0');
    char* dst = out.data();
    size_t dstLeft = out.size();
    size_t r = iconv(cd, &src, &srcLeft, &dst, &dstLeft);
    iconv_close(cd);
    // dstLeft counts the unused bytes, so this keeps just the converted text.
    out.resize(out.size() - dstLeft);
    // iconv may also return a count of inexact conversions, which passes here; CheckPictograph
    // finds those by comparing the texts.
    return r != static_cast<size_t>(-1);
}

struct NamedColor {
    const char* name;
    engine::Color color;
};
// Names must be lower case, since ToColor lowers its input before comparing. Note that "lime" is
// full green and "green" is half as bright.
constexpr NamedColor kNamedColors[] = {
    {"red", {1, 0, 0, 1}},
    {"cyan", {0, 1, 1, 1}},
    {"blue", {0, 0, 1, 1}},
    {"darkblue", {0, 0, 160 / 255.0f, 1}},
    {"lightblue", {173 / 255.0f, 216 / 255.0f, 230 / 255.0f, 1}},
    {"purple", {128 / 255.0f, 0, 128 / 255.0f, 1}},
    {"yellow", {1, 1, 0, 1}},
    {"lime", {0, 1, 0, 1}},
    {"fuchsia", {1, 0, 1, 1}},
    {"magenta", {1, 0, 1, 1}},
    {"white", {1, 1, 1, 1}},
    {"silver", {192 / 255.0f, 192 / 255.0f, 192 / 255.0f, 1}},
    {"grey", {128 / 255.0f, 128 / 255.0f, 128 / 255.0f, 1}},
    {"gray", {128 / 255.0f, 128 / 255.0f, 128 / 255.0f, 1}},
    {"black", {0, 0, 0, 1}},
    {"orange", {1, 165 / 255.0f, 0, 1}},
    {"brown", {165 / 255.0f, 42 / 255.0f, 42 / 255.0f, 1}},
    {"maroon", {128 / 255.0f, 0, 0, 1}},
    {"green", {0, 128 / 255.0f, 0, 1}},
    {"olive", {128 / 255.0f, 128 / 255.0f, 0, 1}},
    {"navy", {0, 0, 128 / 255.0f, 1}},
    {"teal", {0, 128 / 255.0f, 128 / 255.0f, 1}},
    {"aqua", {0, 1, 1, 1}},
};

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

int StringExtensions::CompareVersion(std::string_view a, std::string_view b) {
    // Identical texts are equal even when their parts are not numbers, as nothing has been parsed
    // yet.
    if (a == b) return 0;
    auto pa = Split(a, '.'), pb = Split(b, '.');
    size_t n = std::max(pa.size(), pb.size());
    for (size_t i = 0; i < n; ++i) {
        if (i >= pa.size()) return 1;
        if (i >= pb.size()) return -1;
        int va = VersionPart(pa[i], a), vb = VersionPart(pb[i], b);
        // Parts compare as numbers: "1.10.0" against "1.9.0" gives 10 - 9 = 1, where comparing
        // characters would put "1.10.0" first.
        if (va != vb) return va - vb;
    }
    return 0;
}

bool StringExtensions::IsVersion(std::string_view text) {
    // Built once, on the first call. The search accepts a match anywhere, so "v1.2.3-beta" counts
    // too.
    static const std::regex kVersion("[0-9]+\\.[0-9]+\\.[0-9]+");
    return std::regex_search(text.begin(), text.end(), kVersion);
}

std::string StringExtensions::Compression(std::string_view text) {
    return engine::Deflate::CompressText(text);
}

std::string StringExtensions::DeCompression(std::string_view text) {
    return engine::Deflate::DecompressText(text);
}

std::vector<int> StringExtensions::ToIntList(std::string_view text) {
    std::vector<int> out;
    if (text.empty()) return out;
    // One bad part fails the whole list: "1, 2" gives 1 and 2, but "1,,2" throws because of the
    // empty part.
    for (std::string_view part : Split(text, ',')) out.push_back(ToInt(part));
    return out;
}

int StringExtensions::ToInt(std::string_view text) {
    int v = 0;
    if (!ParseInt(text, v))
        throw std::invalid_argument("ToInt: \"" + std::string(text) + "\" is not an integer");
    return v;
}

engine::Color StringExtensions::ToColor(std::string_view text) {
    constexpr engine::Color kUnreadable{1, 0, 1, 1};
    if (text.empty()) return kUnreadable;
    if (text[0] != '#') {
        std::string lower(text);
        // tolower is undefined for negative values, which a plain char can have for bytes above
        // 127.
        for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        for (const NamedColor& named : kNamedColors)
            if (lower == named.name) return named.color;
        return kUnreadable;
    }
    std::string_view hex = text.substr(1);
    // With every digit checked here, the sums below need no test for -1.
    for (char c : hex)
        if (HexDigit(c) < 0) return kUnreadable;
    // Alpha starts at 1, so the forms without an alpha digit come out opaque.
    float channels[4] = {1, 1, 1, 1};
    if (hex.size() == 3 || hex.size() == 4) {
        // A single digit counts as if written twice: "f" is 15 * 17 = 255, and "8" is 136, the
        // same as "88".
        for (size_t i = 0; i < hex.size(); ++i)
            channels[i] = static_cast<float>(HexDigit(hex[i]) * 17) / 255.0f;
    } else if (hex.size() == 6 || hex.size() == 8) {
        // Two digits make one byte: "80" is 8 * 16 + 0 = 128, about 0.5 as a channel.
        for (size_t i = 0; i < hex.size() / 2; ++i)
            channels[i] = static_cast<float>(HexDigit(hex[2 * i]) * 16 + HexDigit(hex[2 * i + 1])) / 255.0f;
    } else {
        return kUnreadable;
    }
    return {channels[0], channels[1], channels[2], channels[3]};
}

int StringExtensions::ToLayer(std::string_view name) { return engine::Layers::NameToLayer(name); }

int StringExtensions::ToLayerMask(std::string_view name) { return engine::Layers::GetMask({name}); }

int StringExtensions::ToLayerMask(const std::vector<std::string>& names) {
    int mask = 0;
    for (const std::string& name : names) mask |= ToLayerMask(name);
    return mask;
}

bool StringExtensions::CheckPictograph(std::string_view text) {
    std::string sjis, back;
    // A character with no CP932 code fails this pass, which settles the answer.
    if (!Convert("CP932", "UTF-8", text, sjis)) return true;
    if (!Convert("UTF-8", "CP932", sjis, back)) return true;
    // Catches characters that were converted but came back as different ones.
    return back != text;
}
