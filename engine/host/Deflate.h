#pragma once
// Raw DEFLATE (RFC 1951: no zlib header, no checksum) through zlib, and the text form the
// game keeps: the compressed bytes in Base64 with a CRLF line break after every 76 characters.
#include <stdexcept>
#include <string>
#include <string_view>

namespace engine {

// Input that is not a complete raw DEFLATE stream (or not Base64, for the text form).
struct DeflateError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class Deflate {
public:
    static std::string Compress(std::string_view bytes);
    // Throws DeflateError for a damaged or truncated stream, or bytes after its end.
    static std::string Decompress(std::string_view compressed);

    // UTF-8 text → raw DEFLATE → Base64 in lines of 76; and back.
    static std::string CompressText(std::string_view text);
    static std::string DecompressText(std::string_view base64);
};

}  // namespace engine
