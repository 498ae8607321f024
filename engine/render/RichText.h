#pragma once
// The rich-text subset of texts: <color=#rrggbb> or <color=#rrggbbaa> ... </color>,
// <size=n> ... </size>, <b> ... </b>. Tags nest; a tag that is not one of these, or a
// closing tag with nothing open, stays as literal text.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

struct TextRun {
    std::string text;  // UTF-8, may contain '\n'
    std::optional<Color> color;
    std::optional<float> size;
    bool bold = false;
    bool operator==(const TextRun&) const = default;
};

std::vector<TextRun> ParseRichText(std::string_view text, bool richText);

// Decodes one UTF-8 code point at `i` and advances it; a broken byte reads as U+FFFD.
char32_t NextCodePoint(std::string_view s, size_t& i);

}  // namespace engine
