/*
 * Turns marked-up text into runs of uniform style, and decodes UTF-8 one code point at a time. The
 * parser scans byte by byte, gathering text into the current run; an accepted tag ends that run
 * and switches style, with a stack holding the styles to return to. Whatever is not accepted as a
 * tag falls through as ordinary characters.
 */
#include "engine/render/RichText.h"

#include <charconv>

namespace engine {

char32_t NextCodePoint(std::string_view s, size_t& i) {
    auto b = static_cast<unsigned char>(s[i]);
    // The lead byte's high bits give the sequence length; 0 marks a continuation byte or an
    // invalid lead.
    int len = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : (b >> 3) == 0x1E ? 4 : 0;
    // A sequence cut off by the end of the string also counts as broken. Just one byte is skipped,
    // so decoding picks up again at the next valid lead. The caller must pass i < s.size().
    if (len == 0 || i + len > s.size()) {
        ++i;
        return 0xFFFD;
    }
    char32_t cp = len == 1 ? b : len == 2 ? (b & 0x1F) : len == 3 ? (b & 0x0F) : (b & 0x07);
    for (int k = 1; k < len; ++k) {
        auto c = static_cast<unsigned char>(s[i + k]);
        if ((c & 0xC0) != 0x80) {
            ++i;
            return 0xFFFD;
        }
        // Each continuation byte adds six bits: C3 A9 starts as 3, then becomes 3 * 64 + 0x29 =
        // 0xE9.
        cp = (cp << 6) | (c & 0x3F);
    }
    i += len;
    return cp;
}

namespace {

enum class Tag { Color, Size, Bold };

struct Open {
    Tag tag;
    TextRun before;  // the style to return to
};

// Reads a tag at s[i] == '<'; returns false when it is not one of ours.
bool ReadTag(std::string_view s, size_t i, size_t& end, bool& closing, Tag& tag, std::string_view& value) {
    size_t close = s.find('>', i);
    if (close == std::string_view::npos) return false;
    std::string_view body = s.substr(i + 1, close - i - 1);
    closing = !body.empty() && body[0] == '/';
    if (closing) body.remove_prefix(1);
    std::string_view name = body.substr(0, body.find('='));
    value = name.size() < body.size() ? body.substr(name.size() + 1) : std::string_view();
    if (name == "color")
        tag = Tag::Color;
    else if (name == "size")
        tag = Tag::Size;
    else if (name == "b")
        tag = Tag::Bold;
    else
        return false;
    bool wantsValue = !closing && tag != Tag::Bold;
    // An opening color or size needs a value; an opening b and all closing tags must come without
    // one.
    if (wantsValue == value.empty()) return false;
    end = close + 1;
    return true;
}

}  // namespace

std::vector<TextRun> ParseRichText(std::string_view text, bool richText) {
    std::vector<TextRun> runs;
    TextRun current;
    if (!richText) {
        current.text = std::string(text);
        if (!current.text.empty()) runs.push_back(current);
        return runs;
    }
    std::vector<Open> stack;
    auto flush = [&] {
        if (!current.text.empty()) runs.push_back(current);
        current.text.clear();
    };
    size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '<') {
            size_t end = 0;
            bool closing = false;
            Tag tag{};
            std::string_view value;
            if (ReadTag(text, i, end, closing, tag, value)) {
                TextRun next = current;
                next.text.clear();
                bool ok = true;
                if (closing) {
                    // Only the innermost open tag can be closed. With color opened and then b, a
                    // closing color is refused and stays as text until b is closed.
                    ok = !stack.empty() && stack.back().tag == tag;
                    if (ok) {
                        next = stack.back().before;
                        stack.pop_back();
                    }
                } else if (tag == Tag::Color) {
                    Color c;
                    ok = value.size() <= 10 && Color::TryParseHex(std::string(value).c_str(), c);
                    next.color = c;
                } else if (tag == Tag::Size) {
                    float n = 0;
                    auto [p, ec] = std::from_chars(value.data(), value.data() + value.size(), n);
                    // The whole value must be a positive number, so "12px" is refused because
                    // characters are left over.
                    ok = ec == std::errc() && p == value.data() + value.size() && n > 0;
                    next.size = n;
                } else {
                    next.bold = true;
                }
                if (ok) {
                    if (!closing) {
                        // The full style is saved, not just the attribute being changed, so
                        // closing a tag brings back everything as it was.
                        TextRun before = current;
                        before.text.clear();
                        stack.push_back({tag, before});
                    }
                    // The gathered text still has the old style, so it must be stored before
                    // current is replaced. Adjacent tags leave no empty run.
                    flush();
                    current = next;
                    current.text.clear();
                    i = end;
                    continue;
                }
            }
        }
        // A refused tag gives up just its opening bracket here; scanning goes on at the next byte,
        // so a valid tag further along is still found.
        current.text += text[i];
        ++i;
    }
    flush();
    return runs;
}

}  // namespace engine
