/*
 * Copies the text in one pass; the i + 1 bound leaves a lone backslash at the end unchanged.
 */
#include "game/lang/LineBreaks.h"

std::string WithLineBreaks(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'n') {
            out += '\n';
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}
