#pragma once
// Opens links in the system browser. Requests go to one sink: the desktop sink by default, a
// recording sink in tests. Main thread only.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class UrlSink {
public:
    virtual ~UrlSink() = default;
    // False when the link was refused or the browser could not be started.
    virtual bool Open(const std::string& url) = 0;
};

class UrlOpener {
public:
    static bool Open(const std::string& url);
    // Only http, https and mailto links without spaces or control characters are opened.
    static bool IsAllowed(const std::string& url);
    // Opens an existing regular file (a saved picture) by its absolute path, as a file:// link
    // whose path is percent-encoded; false for anything else.
    static bool OpenFile(const std::filesystem::path& file);
    static std::string FileUrl(const std::filesystem::path& absoluteFile);
    // Null restores the desktop sink. Returns the previous sink.
    static std::shared_ptr<UrlSink> SetSink(std::shared_ptr<UrlSink> sink);
};

// Desktop: starts the opener program (xdg-open) with the link as its only argument, by
// fork and exec, never through a shell. Without a display (headless runs, CI) it only logs
// the link at info level. It does not wait for the program unless asked (tests).
class DesktopUrlSink : public UrlSink {
public:
    enum class Launch { WhenDisplay, Always, Never };
    struct Settings {
        std::string program = "xdg-open";
        Launch launch = Launch::WhenDisplay;
        bool waitForExit = false;
    };
    DesktopUrlSink() = default;
    explicit DesktopUrlSink(Settings settings) : settings_(std::move(settings)) {}
    bool Open(const std::string& url) override;

private:
    Settings settings_;
};

// Tests: keeps every link asked for, and answers `result`.
class RecordingUrlSink : public UrlSink {
public:
    std::vector<std::string> opened;
    bool result = true;
    bool Open(const std::string& url) override {
        opened.push_back(url);
        return result;
    }
};

}  // namespace engine
