/*
 * Tests raw deflate compression and its text form, which is the compressed data as Base64 broken
 * into lines. Round trips cover typical data, hand-made byte streams pin down the format itself,
 * and damaged streams must raise DeflateError instead of giving partial output.
 */
#include <gtest/gtest.h>

#include "engine/host/Base64.h"
#include "engine/host/Deflate.h"

namespace engine {
namespace {

// Builds the string byte by byte because the streams contain zero bytes, at which a plain C string
// would end.
std::string Bytes(std::initializer_list<int> values) {
    std::string out;
    for (int v : values) out.push_back(static_cast<char>(v));
    return out;
}

TEST(Deflate, RoundTrips) {
    std::string binary;
    for (int i = 0; i < 4096; ++i) binary.push_back(static_cast<char>((i * 131) ^ (i >> 3)));
    const std::pair<const char*, std::string> cases[] = {
        {"empty", ""},
        {"short", "radish"},
        {"repetitive", std::string(100000, 'a') + "b"},
        {"binary", binary},
        {"japanese", "大根を登れ！大根を登れ！大根を登れ！"},
    };
    for (const auto& [name, data] : cases) {
        SCOPED_TRACE(name);
        EXPECT_EQ(Deflate::Decompress(Deflate::Compress(data)), data);
        EXPECT_EQ(Deflate::DecompressText(Deflate::CompressText(data)), data);
    }
    // Guards against storing the data uncompressed, which would also pass the round trips.
    EXPECT_LT(Deflate::Compress(std::string(100000, 'a')).size(), 1000u);
}

TEST(Deflate, ReadsAHandMadeRawStream) {
    // One final stored block (RFC 1951 3.2.4): header bit, LEN = 3, NLEN = ~3, then the bytes.
    EXPECT_EQ(Deflate::Decompress(Bytes({0x01, 0x03, 0x00, 0xFC, 0xFF, 'a', 'b', 'c'})), "abc");
}

TEST(Deflate, WritesNoZlibHeader) {
    // A zlib stream starts with a header whose first two bytes are a multiple of 31 as a
    // big-endian number (0x78 0x9C, ...); a raw stream of a stored block would not decode so.
    std::string raw = Deflate::Compress("hello hello hello");
    // The low three bits of 0x78 are zero, which a raw reader takes as a stored block that is not
    // the last, so 0x9C and the next three bytes are read as its lengths and do not match.
    std::string wrapped = Bytes({0x78, 0x9C}) + raw;
    EXPECT_THROW(Deflate::Decompress(wrapped), DeflateError);
    EXPECT_EQ(Deflate::Decompress(raw), "hello hello hello");
}

TEST(Deflate, TextFormIsBase64InLinesOfSeventySix) {
    std::string text;
    // Varied numbers keep the result from compressing into a single line, which the check on the
    // line count needs.
    for (int i = 0; i < 400; ++i) text += std::to_string(i * 7919 % 1000) + ",";
    std::string stored = Deflate::CompressText(text);
    size_t start = 0, lines = 0;
    while (start < stored.size()) {
        size_t end = stored.find("\r\n", start);
        size_t length = (end == std::string::npos ? stored.size() : end) - start;
        ++lines;
        if (end != std::string::npos)
            EXPECT_EQ(length, 76u) << "line " << lines;
        else
            EXPECT_LE(length, 76u);
        // Steps over both characters of the break; the last line has none and ends the loop.
        start = end == std::string::npos ? stored.size() : end + 2;
    }
    EXPECT_GT(lines, 1u);
    EXPECT_EQ(Deflate::Decompress(Base64::Decode(stored)), text);
}

TEST(Deflate, RefusesDamagedInput) {
    std::string good = Deflate::Compress(std::string(3000, 'z') + "tail of the text");
    // Trailing bytes count as damage and are not ignored. In 0x07 the final bit is set and the
    // type bits are 3, which deflate reserves; a stored length of 3 needs 0xFFFC as its
    // complement, not 0.
    const std::pair<const char*, std::string> cases[] = {
        {"empty", ""},
        {"truncated", good.substr(0, good.size() / 2)},
        {"garbage", Bytes({0xFF, 0xFF, 0xFF, 0xFF})},
        {"bytes after the end", good + "extra"},
        {"reserved block type", Bytes({0x07, 0x00})},
        {"stored lengths disagree", Bytes({0x01, 0x03, 0x00, 0x00, 0x00, 'a', 'b', 'c'})},
    };
    for (const auto& [name, data] : cases) {
        SCOPED_TRACE(name);
        std::string out;
        EXPECT_THROW(out = Deflate::Decompress(data), DeflateError);
    }
    // Damage in the Base64 layer must also surface as DeflateError, so callers of the text form
    // can catch one type.
    EXPECT_THROW(Deflate::DecompressText("not*base64"), DeflateError);
}

}  // namespace
}  // namespace engine
