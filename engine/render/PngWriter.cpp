#include "engine/render/PngWriter.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <fstream>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/host/JobPool.h"

namespace engine {
namespace {

// Rows per strip. The strips are compressed side by side, each as deflate blocks that end on a
// byte boundary (a sync flush), so that one after another they make the single stream a PNG
// holds. The strip size is fixed rather than taken from the core count, so a picture makes the
// same file on every machine.
constexpr int kStripRows = 64;

struct Strip {
    std::vector<uint8_t> packed;
    uLong adler = 0;  // of the strip's filtered rows
    uLong rawSize = 0;
    bool failed = false;
};

std::array<uint8_t, 4> BigEndian(uint32_t v) {
    return {static_cast<uint8_t>(v >> 24), static_cast<uint8_t>(v >> 16), static_cast<uint8_t>(v >> 8),
            static_cast<uint8_t>(v)};
}

// Each row goes in with filter "none" in front of it; an opaque picture has its alpha set to
// full on the way. The last strip ends the stream.
void Compress(Strip& strip, const uint8_t* pixels, int width, int pitch, int firstRow, int rows, bool opaque,
              bool last) {
    const size_t rowBytes = static_cast<size_t>(width) * 4;
    std::vector<uint8_t> row(rowBytes + 1);
    z_stream z{};
    // Raw deflate (negative window bits): the zlib header and checksum are the whole stream's.
    if (deflateInit2(&z, Z_BEST_SPEED, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) != Z_OK) {
        strip.failed = true;
        return;
    }
    strip.rawSize = static_cast<uLong>((rowBytes + 1) * rows);
    strip.packed.resize(deflateBound(&z, strip.rawSize) + 16);
    z.next_out = strip.packed.data();
    z.avail_out = static_cast<uInt>(strip.packed.size());
    strip.adler = adler32(0, nullptr, 0);
    for (int r = 0; r < rows && !strip.failed; ++r) {
        const uint8_t* source = pixels + static_cast<ptrdiff_t>(firstRow + r) * pitch;
        row[0] = 0;
        std::memcpy(row.data() + 1, source, rowBytes);
        if (opaque)
            for (size_t a = 4; a <= rowBytes; a += 4) row[a] = 255;
        strip.adler = adler32(strip.adler, row.data(), static_cast<uInt>(row.size()));
        z.next_in = row.data();
        z.avail_in = static_cast<uInt>(row.size());
        const int flush = r + 1 < rows ? Z_NO_FLUSH : last ? Z_FINISH : Z_SYNC_FLUSH;
        const int status = deflate(&z, flush);
        strip.failed = z.avail_in != 0 || (flush == Z_FINISH ? status != Z_STREAM_END : status != Z_OK);
    }
    strip.packed.resize(strip.packed.size() - z.avail_out);
    deflateEnd(&z);
}

class ChunkWriter {
public:
    explicit ChunkWriter(const std::filesystem::path& file)
        : out_(file, std::ios::binary | std::ios::trunc) {}

    void Put(const void* data, size_t size) {
        out_.write(static_cast<const char*>(data), static_cast<std::streamsize>(size));
        crc_ = crc32(crc_, static_cast<const Bytef*>(data), static_cast<uInt>(size));
    }
    void Signature() {
        const uint8_t signature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
        out_.write(reinterpret_cast<const char*>(signature), sizeof signature);
    }
    // A chunk: its length, then type and data, then the CRC of type and data.
    void Begin(const char type[4], size_t size) {
        Write(BigEndian(static_cast<uint32_t>(size)));
        crc_ = crc32(0, nullptr, 0);
        Put(type, 4);
    }
    void End() { Write(BigEndian(static_cast<uint32_t>(crc_))); }
    void Chunk(const char type[4], std::span<const uint8_t> data) {
        Begin(type, data.size());
        Put(data.data(), data.size());
        End();
    }
    bool good() const { return static_cast<bool>(out_); }

private:
    void Write(const std::array<uint8_t, 4>& bytes) {
        out_.write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    }

    std::ofstream out_;
    uLong crc_ = 0;
};

}  // namespace

void WritePng(const std::filesystem::path& file, const uint8_t* pixels, int width, int height, int pitch,
              bool opaque) {
    if (width <= 0 || height <= 0) throw std::runtime_error(file.string() + ": no pixels to write");
    const int strips = (height + kStripRows - 1) / kStripRows;
    std::vector<Strip> packed(strips);
    JobPool::Shared().RunAll(strips, [&](int i) {
        const int first = i * kStripRows;
        Compress(packed[i], pixels, width, pitch, first, std::min(kStripRows, height - first), opaque,
                 i + 1 == strips);
    });
    // The stream: zlib's header (deflate, 32K window, fastest), the strips, the checksum of all.
    const uint8_t stream[] = {0x78, 0x01};
    size_t size = sizeof stream + 4;
    uLong adler = adler32(0, nullptr, 0);
    for (const Strip& s : packed) {
        if (s.failed) throw std::runtime_error(file.string() + ": cannot compress the picture");
        size += s.packed.size();
        adler = adler32_combine(adler, s.adler, static_cast<z_off_t>(s.rawSize));
    }

    ChunkWriter out(file);
    out.Signature();
    const auto w = BigEndian(static_cast<uint32_t>(width)), h = BigEndian(static_cast<uint32_t>(height));
    const uint8_t header[] = {
        w[0], w[1], w[2], w[3], h[0], h[1], h[2],
        h[3], 8,    6,    0,    0,    0};  // 8 bits a channel, RGBA, deflate, no interlace
    out.Chunk("IHDR", header);
    out.Begin("IDAT", size);
    out.Put(stream, sizeof stream);
    for (const Strip& s : packed) out.Put(s.packed.data(), s.packed.size());
    const auto checksum = BigEndian(static_cast<uint32_t>(adler));
    out.Put(checksum.data(), checksum.size());
    out.End();
    out.Chunk("IEND", {});
    if (!out.good()) throw std::runtime_error(file.string() + ": cannot write the screenshot");
}

}  // namespace engine
