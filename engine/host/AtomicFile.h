#pragma once
#include <filesystem>
#include <string_view>

namespace engine {

// Replaces `file` with `contents` so that a crash or a full disk at any point leaves either
// the old file or the new one, never a mix: a temporary file beside it is written, flushed
// and synced, renamed over the target, and the folder is synced. Throws std::system_error
// (errno as its code) naming the file when any step fails (the old file is then untouched).
void WriteFileAtomic(const std::filesystem::path& file, std::string_view contents);

}  // namespace engine
