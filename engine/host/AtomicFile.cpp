#include "engine/host/AtomicFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <string>
#include <system_error>

namespace engine {

// A std::system_error keeps errno, so that callers can tell a full disk from other failures.
static std::system_error WriteError(const std::filesystem::path& file, const char* step) {
    return std::system_error(errno, std::generic_category(), "cannot write " + file.string() + " (" + step + ")");
}

void WriteFileAtomic(const std::filesystem::path& file, std::string_view contents) {
    std::filesystem::path dir = file.parent_path().empty() ? std::filesystem::path(".") : file.parent_path();
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    std::filesystem::path tmp = file;
    tmp += ".tmp" + std::to_string(::getpid());

    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) throw WriteError(file, "open");
    const char* p = contents.data();
    size_t left = contents.size();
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
    if (::fsync(fd) != 0) {
        auto err = WriteError(file, "fsync");
        ::close(fd);
        ::unlink(tmp.c_str());
        throw err;
    }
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
