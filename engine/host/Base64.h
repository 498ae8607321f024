#pragma once
// Base64 with the standard alphabet and '=' padding (RFC 4648).
#include <stdexcept>
#include <string>
#include <string_view>

namespace engine {

// A text that is not Base64; the message says where.
struct Base64Error : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class Base64 {
public:
    // One line, no breaks.
    static std::string Encode(std::string_view bytes);
    // Every `lineLength` characters a CRLF line break, none after the last line.
    static std::string EncodeLines(std::string_view bytes, size_t lineLength = 76);
    // Spaces, tabs and line breaks are skipped; any other character outside the alphabet,
    // a missing or misplaced '=', or a truncated group throws Base64Error.
    static std::string Decode(std::string_view text);
};

}  // namespace engine
