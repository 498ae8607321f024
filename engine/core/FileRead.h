#pragma once
// Whole-file reads with a size cap. Nothing the game writes or ships comes near its cap, so a
// longer file is damaged (or no file at all: /dev/zero never ends) and is refused before it
// can fill the memory.
#include <cstddef>
#include <filesystem>
#include <stdexcept>
#include <string>

namespace engine {

// A file that cannot be opened or read, or that is longer than the cap; the message names it.
struct FileReadError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The caps: saved data (the record, storage files, preferences), the scripted input of a run,
// and shipped content (the longest, a music track, is about 3 MB).
inline constexpr std::size_t kMaxSavedFileBytes = std::size_t{4} << 20;
inline constexpr std::size_t kMaxInputFileBytes = std::size_t{8} << 20;
inline constexpr std::size_t kMaxContentFileBytes = std::size_t{64} << 20;

// The file's bytes; throws FileReadError when it cannot be read or has more than `limit` bytes.
std::string ReadFileLimited(const std::filesystem::path& file, std::size_t limit);

}  // namespace engine
