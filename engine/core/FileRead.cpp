#include "engine/core/FileRead.h"

#include <fstream>

namespace engine {

std::string ReadFileLimited(const std::filesystem::path& file, std::size_t limit) {
    std::error_code ec;
    std::ifstream in(file, std::ios::binary);
    if (!in || std::filesystem::is_directory(file, ec))
        throw FileReadError(file.string() + ": cannot be read");
    std::string bytes;
    // In chunks, not by the file's reported size: a device or a growing file reports none.
    constexpr std::size_t kChunk = 64 * 1024;
    while (in) {
        const std::size_t had = bytes.size();
        bytes.resize(had + kChunk);
        in.read(bytes.data() + had, static_cast<std::streamsize>(kChunk));
        bytes.resize(had + static_cast<std::size_t>(in.gcount()));
        if (bytes.size() > limit)
            throw FileReadError(file.string() + ": longer than " + std::to_string(limit) +
                                " bytes, refused as damaged");
    }
    if (in.bad()) throw FileReadError(file.string() + ": cannot be read");
    return bytes;
}

}  // namespace engine
