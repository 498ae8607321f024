#include "engine/host/DirectoryWatcher.h"

#include <sys/inotify.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>

namespace engine {

namespace {
// A file's contents settle with the write's close or a move into place (editors write a copy
// and rename it); a removal counts too. Plain modifications are left for the close.
constexpr uint32_t kFileEvents = IN_CLOSE_WRITE | IN_MOVED_TO | IN_MOVED_FROM | IN_DELETE | IN_CREATE;
}  // namespace

DirectoryWatcher::DirectoryWatcher(std::filesystem::path root) : root_(std::move(root)) {
    fd_ = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (fd_ < 0) throw std::runtime_error("cannot watch " + root_.string() + ": " + std::strerror(errno));
    try {
        Watch(root_);
        for (auto& entry : std::filesystem::recursive_directory_iterator(root_))
            if (entry.is_directory()) Watch(entry.path());
    } catch (...) {
        close(fd_);
        throw;
    }
}

DirectoryWatcher::~DirectoryWatcher() { close(fd_); }

void DirectoryWatcher::Watch(const std::filesystem::path& dir) {
    int wd = inotify_add_watch(fd_, dir.c_str(), kFileEvents);
    if (wd < 0) throw std::runtime_error("cannot watch " + dir.string() + ": " + std::strerror(errno));
    folders_[wd] = dir;
}

void DirectoryWatcher::WatchNewFolder(const std::filesystem::path& dir,
                                      std::set<std::filesystem::path>& changed) {
    // Files may have been written into it before its watch was in place: they count as changed.
    std::error_code error;
    if (!std::filesystem::is_directory(dir, error)) return;
    Watch(dir);
    for (auto& entry : std::filesystem::recursive_directory_iterator(dir, error)) {
        if (entry.is_directory())
            Watch(entry.path());
        else
            changed.insert(entry.path());
    }
}

std::set<std::filesystem::path> DirectoryWatcher::TakeChanges() {
    std::set<std::filesystem::path> changed;
    alignas(inotify_event) char buffer[16 * 1024];
    for (;;) {
        ssize_t n = read(fd_, buffer, sizeof buffer);
        if (n <= 0) break;  // nothing more waits (EAGAIN)
        for (char* p = buffer; p < buffer + n;) {
            auto* e = reinterpret_cast<inotify_event*>(p);
            p += sizeof(inotify_event) + e->len;
            auto folder = folders_.find(e->wd);
            if (folder == folders_.end() || e->len == 0) continue;
            std::filesystem::path file = folder->second / e->name;
            if (e->mask & IN_ISDIR) {
                if (e->mask & (IN_CREATE | IN_MOVED_TO)) WatchNewFolder(file, changed);
                continue;
            }
            if (e->mask & IN_CREATE) continue;  // its close follows
            changed.insert(file);
        }
    }
    return changed;
}

}  // namespace engine
