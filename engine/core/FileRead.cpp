#include "engine/core/FileRead.h"

#include <algorithm>
#include <cstdint>
#include <fstream>

namespace engine {

std::string ReadFileLimited(const std::filesystem::path& file, std::size_t limit) {
    std::error_code ec;
    std::ifstream in(file, std::ios::binary);
    if (!in || std::filesystem::is_directory(file, ec))
        throw FileReadError(file.string() + ": cannot be read");
    std::string bytes;
    // Up to the end, not up to the file's reported size: a device or a growing file reports none
    // or too little. The reported size (one byte more, to meet the end) is only the first read's,
    // so that a plain file is read at once into a string of its size.
    constexpr std::size_t kChunk = 64 * 1024;
    const std::uintmax_t reported = std::filesystem::file_size(file, ec);
    std::size_t chunk = !ec && reported > 0
                            ? static_cast<std::size_t>(std::min<std::uintmax_t>(reported, limit)) + 1
                            : kChunk;
    while (in) {
        const std::size_t had = bytes.size();
        bytes.resize(had + chunk);
        in.read(bytes.data() + had, static_cast<std::streamsize>(chunk));
        bytes.resize(had + static_cast<std::size_t>(in.gcount()));
        if (bytes.size() > limit)
            throw FileReadError(file.string() + ": longer than " + std::to_string(limit) +
                                " bytes, refused as damaged");
        chunk = kChunk;
    }
    if (in.bad()) throw FileReadError(file.string() + ": cannot be read");
    return bytes;
}

}  // namespace engine
