#include "engine/host/UrlOpener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <thread>

#include "engine/core/Log.h"

extern char** environ;

namespace engine {
namespace {

// Returned by reference so that SetSink can replace the pointer itself. The desktop sink is built
// on the first call, not at program start.
std::shared_ptr<UrlSink>& CurrentSink() {
    static std::shared_ptr<UrlSink> sink = std::make_shared<DesktopUrlSink>();
    return sink;
}

// A variable that is set but empty counts as no display.
bool HasDisplay() {
    for (const char* var : {"DISPLAY", "WAYLAND_DISPLAY"})
        if (const char* v = std::getenv(var); v && *v) return true;
    return false;
}

bool StartsWith(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }

}  // namespace

bool UrlOpener::IsAllowed(const std::string& url) {
    if (!(StartsWith(url, "https://") || StartsWith(url, "http://") || StartsWith(url, "mailto:")))
        return false;
    // Reading bytes as unsigned lets UTF-8 bytes (0x80 and up) through; as negative chars they
    // would fall under the 0x20 limit.
    for (unsigned char c : url)
        if (c <= 0x20 || c == 0x7F) return false;
    return true;
}

bool UrlOpener::Open(const std::string& url) {
    if (!IsAllowed(url)) {
        Log::Warning("not opening link \"" + url +
                     "\": only http, https and mailto links without spaces are opened");
        return false;
    }
    return CurrentSink()->Open(url);
}

// Escapes byte by byte, so a multi-byte character becomes several escapes. The unsigned char keeps
// both isalnum and the shift below within their valid range.
std::string UrlOpener::FileUrl(const std::filesystem::path& absoluteFile) {
    static const char* hex = "0123456789ABCDEF";
    std::string url = "file://";
    for (unsigned char c : absoluteFile.string()) {
        bool plain = std::isalnum(c) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~';
        if (plain) {
            url += static_cast<char>(c);
        } else {
            // The high four bits pick the first digit and the low four the second: a space, 0x20,
            // becomes %20.
            url += '%';
            url += hex[c >> 4];
            url += hex[c & 15];
        }
    }
    return url;
}

bool UrlOpener::OpenFile(const std::filesystem::path& file) {
    std::error_code ec;
    // The error_code overload makes a failed lookup answer false instead of throwing.
    if (!file.is_absolute() || !std::filesystem::is_regular_file(file, ec)) {
        Log::Warning("not opening \"" + file.string() +
                     "\": not an existing file given by its absolute path");
        return false;
    }
    return CurrentSink()->Open(FileUrl(file.lexically_normal()));
}

std::shared_ptr<UrlSink> UrlOpener::SetSink(std::shared_ptr<UrlSink> sink) {
    // Copied before the replacement, so the caller can hand the old sink back later.
    auto previous = CurrentSink();
    CurrentSink() = sink ? std::move(sink) : std::make_shared<DesktopUrlSink>();
    return previous;
}

bool DesktopUrlSink::Open(const std::string& url) {
    bool launch =
        settings_.launch == Launch::Always || (settings_.launch == Launch::WhenDisplay && HasDisplay());
    if (!launch) {
        Log::Info("open link " + url);
        // A link that is only logged counts as opened, so callers see success without a display.
        return true;
    }
    // argv holds the link as one entry; no shell ever sees it.
    std::string program = settings_.program, link = url;
    char* argv[] = {program.data(), link.data(), nullptr};
    pid_t pid = 0;
    int rc = posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ);
    // posix_spawnp returns the error number itself, so strerror gets rc and not errno.
    if (rc != 0) {
        Log::Warning("cannot start " + program + " to open a link: " + std::strerror(rc));
        return false;
    }
    Log::Info("opening link " + url + " with " + program);
    if (settings_.waitForExit) {
        int status = 0;
        waitpid(pid, &status, 0);
        // Success here needs a normal exit with status 0; death by a signal counts as failure.
        return WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }
    std::thread([pid] {  // reaps the child so that it leaves no zombie
        int status = 0;
        waitpid(pid, &status, 0);
    })
        .detach();
    return true;
}

}  // namespace engine
