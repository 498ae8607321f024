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

namespace engine {

// Keeps a copy of a damaged file beside it before the game replaces it, as
// "<file>.damaged-<UTC date and time>", so that nothing is lost silently; the newest
// kDamagedCopiesKept copies of a file are kept, and a copy equal to the newest kept one is not
// made again. Returns the copy's path, or empty when there was nothing to copy (no regular file)
// or the copy failed (logged as a warning either way, the copy naming the file).
inline constexpr int kDamagedCopiesKept = 3;
std::filesystem::path KeepDamagedCopy(const std::filesystem::path& file);

// Removes the temporary files that writes interrupted by a crash left in `dir`
// ("<name>.tmp<pid>" of a process no longer running); returns how many.
int RemoveLeftoverTemporaryFiles(const std::filesystem::path& dir);

}  // namespace engine
