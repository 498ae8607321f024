/*
 * Compresses and restores raw DEFLATE data in memory through zlib, each call with a stream of its
 * own. The text variants wrap the same two functions in Base64 with line breaks, and report damage
 * in either layer as DeflateError.
 */
#include "engine/host/Deflate.h"

#include <zlib.h>

#include "engine/host/Base64.h"

namespace engine {
namespace {

// Both directions must use this value, because a raw stream has no header that would tell the
// decompressor its format.
constexpr int kRawWindowBits = -15;  // negative: raw stream, no zlib header or trailer

// zlib declares its input pointer non-const by default but only reads through it, so the cast
// changes nothing in the caller's data.
Bytef* In(std::string_view s) { return reinterpret_cast<Bytef*>(const_cast<char*>(s.data())); }

}  // namespace

std::string Deflate::Compress(std::string_view bytes) {
    z_stream z{};
    if (deflateInit2(&z, Z_DEFAULT_COMPRESSION, Z_DEFLATED, kRawWindowBits, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        throw DeflateError("DEFLATE: cannot start the compressor");
    // The bound depends on the stream's settings, so it is asked for after deflateInit2. It covers
    // the worst case, which lets a single deflate call with Z_FINISH complete the stream.
    std::string out(deflateBound(&z, static_cast<uLong>(bytes.size())), '\0');
    z.next_in = In(bytes);
    z.avail_in = static_cast<uInt>(bytes.size());
    z.next_out = reinterpret_cast<Bytef*>(out.data());
    z.avail_out = static_cast<uInt>(out.size());
    int rc = deflate(&z, Z_FINISH);
    out.resize(z.total_out);
    deflateEnd(&z);
    if (rc != Z_STREAM_END)
        throw DeflateError("DEFLATE: compression failed (zlib code " + std::to_string(rc) + ")");
    return out;
}

std::string Deflate::Decompress(std::string_view compressed) {
    z_stream z{};
    if (inflateInit2(&z, kRawWindowBits) != Z_OK)
        throw DeflateError("DEFLATE: cannot start the decompressor");
    z.next_in = In(compressed);
    z.avail_in = static_cast<uInt>(compressed.size());
    std::string out;
    char buffer[16384];
    int rc = Z_OK;
    // The output size is not known beforehand, so it is collected one buffer at a time: 40000
    // bytes arrive as 16384, 16384 and 7232.
    while (rc == Z_OK) {
        z.next_out = reinterpret_cast<Bytef*>(buffer);
        z.avail_out = sizeof buffer;
        rc = inflate(&z, Z_NO_FLUSH);
        out.append(buffer, sizeof buffer - z.avail_out);  // Z_BUF_ERROR: the input ran out first
    }
    // The message and the count are taken before inflateEnd releases the stream.
    std::string reason = z.msg ? z.msg : "";
    size_t consumed = z.total_in;
    inflateEnd(&z);
    if (rc == Z_STREAM_END) {
        // A raw stream marks its own end, so input beyond it is refused rather than silently
        // dropped.
        if (consumed != compressed.size())
            throw DeflateError("DEFLATE: " + std::to_string(compressed.size() - consumed) +
                               " bytes follow the end of the stream");
        return out;
    }
    if (rc == Z_BUF_ERROR || rc == Z_OK)
        throw DeflateError("DEFLATE: the stream is truncated after " + std::to_string(consumed) + " bytes");
    throw DeflateError("DEFLATE: the stream is damaged at byte " + std::to_string(consumed) +
                       (reason.empty() ? "" : " (" + reason + ")"));
}

std::string Deflate::CompressText(std::string_view text) { return Base64::EncodeLines(Compress(text), 76); }

std::string Deflate::DecompressText(std::string_view base64) {
    std::string raw;
    try {
        raw = Base64::Decode(base64);
    } catch (const Base64Error& e) {
        throw DeflateError(std::string("DEFLATE text: ") + e.what());
    }
    return Decompress(raw);
}

}  // namespace engine
