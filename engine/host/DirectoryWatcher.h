#pragma once
// Tells which files under a folder changed, through Linux inotify: the folder and every folder
// below it are watched (folders made later too), and the changes wait in the kernel until
// TakeChanges reads them without blocking, so a frame that asks costs one system call.
//
//   DirectoryWatcher watcher("content");
//   for (auto& file : watcher.TakeChanges()) ...   // each frame
#include <filesystem>
#include <map>
#include <set>

namespace engine {

class DirectoryWatcher {
public:
    // Throws std::runtime_error naming the folder when it cannot be watched.
    explicit DirectoryWatcher(std::filesystem::path root);
    ~DirectoryWatcher();
    DirectoryWatcher(const DirectoryWatcher&) = delete;
    DirectoryWatcher& operator=(const DirectoryWatcher&) = delete;

    // The files written, made, moved in or out, or removed since the last call, each once.
    std::set<std::filesystem::path> TakeChanges();
    const std::filesystem::path& root() const { return root_; }

private:
    void Watch(const std::filesystem::path& dir);
    void WatchNewFolder(const std::filesystem::path& dir, std::set<std::filesystem::path>& changed);

    std::filesystem::path root_;
    int fd_ = -1;
    std::map<int, std::filesystem::path> folders_;  // by watch descriptor
};

}  // namespace engine
