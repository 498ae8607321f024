/*
 * Converts between bytes and Base64 text in groups of 24 bits, three bytes on one side and four
 * six-bit indexes on the other. Both directions use one alphabet string, from which the reverse
 * table is computed at compile time, so they cannot disagree. EncodeLines only breaks up the
 * result of Encode, and Decode skips such breaks.
 */
#include "engine/host/Base64.h"

#include <array>

namespace engine {
namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Maps 'A' to 0 and '/' to 63. Bytes outside the alphabet keep -1, which Decode tests for, so the
// element type has to be signed.
constexpr std::array<signed char, 256> MakeReverse() {
    std::array<signed char, 256> r{};
    for (auto& v : r) v = -1;
    for (int i = 0; i < 64; ++i) r[static_cast<unsigned char>(kAlphabet[i])] = static_cast<signed char>(i);
    return r;
}
constexpr auto kReverse = MakeReverse();

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

}  // namespace

std::string Base64::Encode(std::string_view bytes) {
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    size_t i = 0;
    // Without the step through unsigned char, bytes from 0x80 up could be sign-extended and
    // overwrite the higher bits of the group.
    auto at = [&](size_t k) { return static_cast<unsigned>(static_cast<unsigned char>(bytes[k])); };
    for (; i + 3 <= bytes.size(); i += 3) {
        // "Man" is 0x4D616E, which splits into 19, 22, 5 and 46 and gives "TWFu".
        unsigned v = at(i) << 16 | at(i + 1) << 8 | at(i + 2);
        out += {kAlphabet[v >> 18], kAlphabet[(v >> 12) & 63], kAlphabet[(v >> 6) & 63], kAlphabet[v & 63]};
    }
    // Leftover bytes are filled up with zero bits: "M" becomes "TQ==" and "Ma" becomes "TWE=".
    if (size_t rest = bytes.size() - i; rest == 1) {
        unsigned v = at(i) << 16;
        out += {kAlphabet[v >> 18], kAlphabet[(v >> 12) & 63], '=', '='};
    } else if (rest == 2) {
        unsigned v = at(i) << 16 | at(i + 1) << 8;
        out += {kAlphabet[v >> 18], kAlphabet[(v >> 12) & 63], kAlphabet[(v >> 6) & 63], '='};
    }
    return out;
}

std::string Base64::EncodeLines(std::string_view bytes, size_t lineLength) {
    std::string flat = Encode(bytes);
    // Zero means no breaks; further down it would divide by zero and the loop would not advance.
    if (lineLength == 0) return flat;
    std::string out;
    out.reserve(flat.size() + flat.size() / lineLength * 2);
    for (size_t i = 0; i < flat.size(); i += lineLength) {
        if (i) out += "\r\n";
        out.append(flat, i, lineLength);
    }
    return out;
}

std::string Base64::Decode(std::string_view text) {
    std::string out;
    out.reserve(text.size() / 4 * 3);
    unsigned group = 0;
    int count = 0;    // characters in the current group of four
    int padding = 0;  // '=' seen; only whitespace may follow a completed padded group
    for (size_t pos = 0; pos < text.size(); ++pos) {
        char c = text[pos];
        if (IsSpace(c)) continue;
        if (c == '=') {
            // One byte needs two characters, so '=' can stand only third or fourth in a group.
            if (count < 2)
                throw Base64Error("Base64: '=' at position " + std::to_string(pos) + " is misplaced");
            ++padding;
            ++count;
            // The shift keeps the real bits in place: "TQ==" gives 0x4D0000, whose top byte is
            // 'M', and the padding count below drops the other two bytes.
            group <<= 6;
        } else {
            int v = kReverse[static_cast<unsigned char>(c)];
            if (v < 0)
                throw Base64Error("Base64: character " + std::string(1, c) + " at position " +
                                  std::to_string(pos) + " is not in the alphabet");
            if (padding)
                throw Base64Error("Base64: text continues after the padding at position " +
                                  std::to_string(pos));
            group = group << 6 | static_cast<unsigned>(v);
            ++count;
        }
        if (count == 4) {
            out.push_back(static_cast<char>(group >> 16));
            if (padding < 2) out.push_back(static_cast<char>((group >> 8) & 0xFF));
            if (padding < 1) out.push_back(static_cast<char>(group & 0xFF));
            if (padding) padding = 3;  // the text must end here
            group = 0;
            count = 0;
        }
    }
    if (count != 0)
        throw Base64Error("Base64: the text ends inside a group of four (" + std::to_string(count) +
                          " characters left over)");
    return out;
}

}  // namespace engine
