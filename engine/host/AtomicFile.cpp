/*
 * Writes files by way of a temporary sibling and a rename, keeps dated copies of damaged files,
 * and clears away temporaries whose process is gone. The public functions share no state in memory
 * and meet only through file names. The ".tmp<pid>" ending that the writer adds is what the
 * cleanup parses, and the ".damaged-<stamp>" ending is what the listing of copies searches for.
 */
#include "engine/host/AtomicFile.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

#include "engine/core/Log.h"

namespace engine {

// A std::system_error keeps errno, so that callers can tell a full disk from other failures.
namespace fs = std::filesystem;

namespace {

// WriteFileAtomic spells the same text out itself, so the two must change together, or the cleanup
// would no longer recognise leftovers.
constexpr std::string_view kTemporaryInfix = ".tmp";
constexpr std::string_view kDamagedInfix = ".damaged-";

// "20261226-051700.123456": names made from it sort in time order.
std::string UtcStamp() {
    // One clock reading feeds both the seconds and the fraction, so the two parts cannot come from
    // different seconds.
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    const auto micros =
        std::chrono::duration_cast<std::chrono::microseconds>(now.time_since_epoch()).count() % 1'000'000;
    std::tm utc{};
    ::gmtime_r(&seconds, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &utc);
    char fraction[16];
    std::snprintf(fraction, sizeof fraction, ".%06lld", static_cast<long long>(micros));
    return std::string(text) + fraction;
}

// A failed size query returns the largest possible value, so a single failure makes the sizes
// differ, and a failure of both is caught by ec.
bool SameBytes(const fs::path& a, const fs::path& b) {
    std::error_code ec;
    if (fs::file_size(a, ec) != fs::file_size(b, ec) || ec) return false;
    std::ifstream ina(a, std::ios::binary), inb(b, std::ios::binary);
    return std::equal(std::istreambuf_iterator<char>(ina), std::istreambuf_iterator<char>(),
                      std::istreambuf_iterator<char>(inb), std::istreambuf_iterator<char>());
}

// The damaged copies of `file`, oldest first (their names sort by date).
std::vector<fs::path> DamagedCopies(const fs::path& file) {
    std::vector<fs::path> copies;
    std::error_code ec;
    const std::string prefix = file.filename().string() + std::string(kDamagedInfix);
    for (const auto& entry :
         fs::directory_iterator(file.parent_path().empty() ? "." : file.parent_path(), ec))
        if (entry.path().filename().string().starts_with(prefix)) copies.push_back(entry.path());
    // Directory iteration has no defined order. Callers rely on back() being the newest copy,
    // which holds because the stamps have a fixed width.
    std::sort(copies.begin(), copies.end());
    return copies;
}

}  // namespace

// Reads errno, so it is called straight after the failing step, before close and unlink can
// overwrite the value.
static std::system_error WriteError(const std::filesystem::path& file, const char* step) {
    return std::system_error(errno, std::generic_category(),
                             "cannot write " + file.string() + " (" + step + ")");
}

void WriteFileAtomic(const std::filesystem::path& file, std::string_view contents) {
    std::filesystem::path dir = file.parent_path().empty() ? std::filesystem::path(".") : file.parent_path();
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    std::filesystem::path tmp = file;
    // The temporary file sits in the target's own folder because a rename is atomic only within
    // one file system. The process id keeps two processes from writing to the same temporary.
    tmp += ".tmp" + std::to_string(::getpid());

    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) throw WriteError(file, "open");
    const char* p = contents.data();
    size_t left = contents.size();
    // write may take fewer bytes than asked: if it accepts 4 of 10, p moves on by 4 and 6 are left
    // for the next pass. A signal that interrupts it just repeats the pass. Empty contents skip
    // the loop and give an empty file.
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            auto err = WriteError(file, "write");
            ::close(fd);
            ::unlink(tmp.c_str());
            throw err;
        }
        p += n;
        left -= static_cast<size_t>(n);
    }
    // The data must be on disk before the rename. Otherwise a crash could leave the new name
    // pointing at missing or partial contents.
    if (::fsync(fd) != 0) {
        auto err = WriteError(file, "fsync");
        ::close(fd);
        ::unlink(tmp.c_str());
        throw err;
    }
    // close can still report a delayed write error, so the old file is not replaced until it
    // succeeds.
    if (::close(fd) != 0) {
        auto err = WriteError(file, "close");
        ::unlink(tmp.c_str());
        throw err;
    }
    if (::rename(tmp.c_str(), file.c_str()) != 0) {
        auto err = WriteError(file, "rename");
        ::unlink(tmp.c_str());
        throw err;
    }
    // The rename itself is durable only once the folder is synced.
    int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
}

}  // namespace engine

namespace engine {

fs::path KeepDamagedCopy(const fs::path& file) {
    std::error_code ec;
    if (!fs::is_regular_file(file, ec)) return {};
    auto copies = DamagedCopies(file);
    // Finding the same damaged file again returns the existing copy, so repeats do not push older,
    // different copies out of the limit.
    if (!copies.empty() && SameBytes(file, copies.back())) return copies.back();
    fs::path copy;
    // Each pass takes a new stamp, so a name already in use is left behind as the clock moves on.
    do {
        copy = file;
        copy += std::string(kDamagedInfix) + UtcStamp();
    } while (fs::exists(copy, ec));
    if (!fs::copy_file(file, copy, ec)) {
        Log::Warning("No copy kept of the damaged " + file.string() + ": " + ec.message());
        return {};
    }
    Log::Warning("The damaged " + file.string() + " is kept as " + copy.string());
    copies.push_back(copy);
    // The limit is added to i rather than subtracted from the unsigned size, which would wrap for
    // short lists. With 4 copies and a limit of 3 only i = 0 passes, so the oldest goes; with 2
    // nothing is removed.
    for (size_t i = 0; i + kDamagedCopiesKept < copies.size(); ++i) fs::remove(copies[i], ec);
    return copy;
}

// Signal 0 delivers nothing and only tests whether the process exists; EPERM means that it does,
// under another user. A leftover whose process id is in use again therefore stays until a later
// call.
int RemoveLeftoverTemporaryFiles(const fs::path& dir) {
    int removed = 0;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(dir, ec)) {
        const std::string name = entry.path().filename().string();
        // The last infix counts, so "a.tmp.tmp42" yields the process id 42.
        const size_t at = name.rfind(kTemporaryInfix);
        if (at == std::string::npos || at == 0) continue;
        const char* first = name.data() + at + kTemporaryInfix.size();
        const char* last = name.data() + name.size();
        pid_t pid = 0;
        auto [end, err] = std::from_chars(first, last, pid);
        // The whole ending must be a number: "a.tmp" has no digits and "a.tmp12x" has text after
        // them, so both are left alone.
        if (err != std::errc() || end != last || first == last) continue;
        // A write of a running game (this one, or another on the same folder) is left alone.
        const bool running = pid == ::getpid() || (pid > 0 && (::kill(pid, 0) == 0 || errno == EPERM));
        if (running) continue;
        if (fs::remove(entry.path(), ec)) ++removed;
    }
    if (removed > 0)
        Log::Info("Removed " + std::to_string(removed) + " temporary file(s) of interrupted writes in " +
                  dir.string());
    return removed;
}

}  // namespace engine
