/*
 * Answers native bridge calls for two class names on a desktop. RegisterWithBridge installs
 * handlers that look up the current world's instance at the time of each call; Call then picks the
 * class, and CallActivity or CallShareLibrary matches the method name, checks the arguments and
 * does the work. Alerts, shares and planned notifications are recorded in the instance, where
 * accessors expose them. Failures to write files or share a picture are logged and do not reach
 * the caller, while unknown names and wrong arguments throw NativeCallError.
 */
#include "engine/render/DesktopDevice.h"

#include <SDL.h>
#include <time.h>

#include <chrono>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/host/AtomicFile.h"
#include "engine/host/DeviceClasses.h"
#include "engine/host/Host.h"
#include "engine/host/UrlOpener.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/render/SdlRenderDevice.h"

namespace engine {
namespace {

constexpr const char* kLog = "[DesktopDevice] ";

// Whether the arguments are exactly of the kinds Ts, in order.
template <class... Ts>
bool Shaped(const NativeArgs& args) {
    // The count is checked first, so the indexing below stays in range; with no Ts, only an empty
    // list fits.
    if (args.size() != sizeof...(Ts)) return false;
    size_t i = 0;
    // The fold runs left to right and stops at the first mismatch, so i pairs each argument with
    // its type. Kinds must match exactly: an int does not pass for a bool.
    return (std::holds_alternative<Ts>(args[i++]) && ...);
}

// Called before the arguments are unpacked, so a mismatch gives an error naming the call and the
// expected form, not a bare variant or range failure.
void Require(bool fits, const std::string& className, const std::string& method, const NativeArgs& args,
             const char* expected) {
    if (!fits)
        throw NativeCallError(std::string(kLog) + className + "." + method + DescribeNativeArgs(args) +
                              ": expected " + expected);
}

long long BootMilliseconds() {
    timespec ts{};
    // The boot clock also counts time spent suspended; the monotonic clock is the fallback when it
    // cannot be read.
    if (clock_gettime(CLOCK_BOOTTIME, &ts) != 0) clock_gettime(CLOCK_MONOTONIC, &ts);
    // Nanoseconds are cut to whole milliseconds: 12 s and 345678901 ns give 12345. Widening before
    // the multiplication avoids overflow where time_t is narrow.
    return static_cast<long long>(ts.tv_sec) * 1000 + ts.tv_nsec / 1000000;
}

std::string UtcText(std::chrono::system_clock::time_point when) {
    std::time_t t = std::chrono::system_clock::to_time_t(when);
    std::tm tm{};
    gmtime_r(&t, &tm);
    // The text takes 20 characters for a four-digit year, plus the terminator; fractions of a
    // second are dropped.
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &tm);
    return text;
}

// Null when the installed device is not an SDL one or has no window, as in headless runs; callers
// then skip the window part of their work.
SDL_Window* GameWindowIfOpen() {
    auto* sdl = dynamic_cast<SdlRenderDevice*>(RenderSystem::InstalledDefaultDevice().get());
    return sdl ? sdl->window() : nullptr;
}

}  // namespace

void DesktopDevice::RegisterWithBridge() {
    for (const char* cls : {DeviceClasses::kActivity, DeviceClasses::kShareLibrary}) {
        // Copied into a string that the handler captures by value, because the handler outlives
        // this loop.
        std::string className = cls;
        NativeBridge::RegisterClass(className,
                                    [className](const std::string& method, const NativeArgs& args) {
                                        return Current().Call(className, method, args);
                                    });
    }
}

DesktopDevice& DesktopDevice::Current() { return World::Current().System<DesktopDevice>(); }

NativeResult DesktopDevice::Call(const std::string& className, const std::string& method,
                                 const NativeArgs& args) {
    if (className == DeviceClasses::kActivity) return CallActivity(method, args);
    if (className == DeviceClasses::kShareLibrary) return CallShareLibrary(method, args);
    throw NativeCallError(std::string(kLog) + "does not serve " + className);
}

NativeResult DesktopDevice::CallActivity(const std::string& method, const NativeArgs& args) {
    const std::string cls = DeviceClasses::kActivity;
    // Called inside each branch and not up front, so an unknown method is reported as unknown
    // whatever its arguments are.
    auto none = [&] { Require(args.empty(), cls, method, args, "no arguments"); };
    if (method == "getWidthPixels" || method == "getPointWidth") {
        none();
        return static_cast<float>(Screen::width());
    }
    if (method == "getHeightPixels" || method == "getPointHeight") {
        none();
        return static_cast<float>(Screen::height());
    }
    if (method == "forceOrientationLandscape" || method == "forceOrientationPortrait") {
        none();
        // Only two names reach this point, so anything but the landscape one means portrait.
        ForceOrientation(method == "forceOrientationLandscape" ? Orientation::Landscape
                                                               : Orientation::Portrait);
        return {};
    }
    if (method == "elapsedRealtime") {
        none();
        return BootMilliseconds();
    }
    if (method == "getApiLevel") {
        none();
        return kApiLevel;
    }
    if (method == "enableReviewWindow") {
        none();
        return false;
    }
    if (method == "reviewWindow") {
        Require(Shaped<std::string>(args), cls, method, args, "(text appid)");
        Log::Info(std::string(kLog) + "no store on the desktop; review window for " +
                  std::get<std::string>(args[0]) + " not shown");
        return {};
    }
    if (method == "initNotification" || method == "registerNotification") {
        none();
        registered_ = true;
        return {};
    }
    if (method == "scheduleNotification") {
        Require((Shaped<int, std::string, std::string, int>(args)), cls, method, args,
                "(int seconds, text title, text message, int id)");
        Notification n;
        n.triggerInSeconds = std::get<int>(args[0]);
        n.title = std::get<std::string>(args[1]);
        n.message = std::get<std::string>(args[2]);
        n.id = std::get<int>(args[3]);
        // The due time is fixed when the call arrives: 90 seconds asked for at 12:00:00Z is stored
        // as 12:01:30Z, and later writes of the file repeat that value.
        n.fireAtUtc = UtcText(Host::NowUtc() + std::chrono::seconds(n.triggerInSeconds));
        // Entries are appended without comparing ids, so an id scheduled twice is listed twice.
        notifications_.push_back(std::move(n));
        WriteNotifications();
        return {};
    }
    if (method == "cancelAllNotifications") {
        none();
        // The file is rewritten with an empty array, not deleted, so a reader still finds valid
        // JSON.
        notifications_.clear();
        WriteNotifications();
        return {};
    }
    if (method == "showAlert") {
        Require((Shaped<std::string, std::string>(args)), cls, method, args, "(text title, text message)");
        ShowAlert(std::get<std::string>(args[0]), std::get<std::string>(args[1]));
        return {};
    }
    throw NativeCallError(std::string(kLog) + "no method " + method + " on " + cls);
}

NativeResult DesktopDevice::CallShareLibrary(const std::string& method, const NativeArgs& args) {
    const std::string cls = DeviceClasses::kShareLibrary;
    if (method == "postTwitterOrFacebook") {
        Require((Shaped<bool, std::string, std::string, std::string>(args)), cls, method, args,
                "(bool toTwitter, text message, text, text imagePath)");
        // The third argument must be present and be text, but its value is not used.
        SharePicture(std::get<bool>(args[0]) ? "twitter" : "facebook", std::get<std::string>(args[1]),
                     std::get<std::string>(args[3]));
        return {};
    }
    if (method == "createChooser") {
        Require((Shaped<std::string, std::string>(args)), cls, method, args,
                "(text message, text imagePath)");
        SharePicture("chooser", std::get<std::string>(args[0]), std::get<std::string>(args[1]));
        return {};
    }
    throw NativeCallError(std::string(kLog) + "no method " + method + " on " + cls);
}

void DesktopDevice::ForceOrientation(Orientation orientation) {
    // Remembered before the window is looked up, so forcedOrientation also answers in headless
    // runs.
    forced_ = orientation;
    SDL_Window* window = GameWindowIfOpen();
    if (!window) return;
    int w = 0, h = 0;
    SDL_GetWindowSize(window, &w, &h);
    bool landscape = w > h;
    // A 1280x720 window asked for portrait becomes 720x1280; one already in the wanted orientation
    // keeps its size. A square window counts as portrait, and swapping its equal sides changes
    // nothing.
    if (landscape != (orientation == Orientation::Landscape)) SDL_SetWindowSize(window, h, w);
}

// Writes the whole list each time, so the file mirrors notifications_ after every successful
// write.
void DesktopDevice::WriteNotifications() const {
    nlohmann::json list = nlohmann::json::array();
    for (const Notification& n : notifications_)
        list.push_back({{"id", n.id},
                        {"title", n.title},
                        {"message", n.message},
                        {"triggerInSeconds", n.triggerInSeconds},
                        {"fireAtUtc", n.fireAtUtc}});
    auto file = Host::DataDirectory() / kNotificationsFile;
    // The plan in memory stays valid if the disk fails, so the error is only logged. Text that is
    // not valid UTF-8 makes dump throw, and that happens before the file is touched.
    try {
        std::filesystem::create_directories(Host::DataDirectory());
        WriteFileAtomic(file, list.dump(2) + "\n");
    } catch (const std::exception& e) {
        Log::Warning(std::string(kLog) + "planned notifications not written: " + e.what());
    }
}

void DesktopDevice::ShowAlert(const std::string& title, const std::string& message) {
    // Recorded and logged before the message box opens, because the box blocks until it is
    // dismissed.
    alerts_.push_back({title, message});
    Log::Error("Alert: " + title + ": " + message);
    if (SDL_Window* window = GameWindowIfOpen())
        SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), message.c_str(), window);
}

void DesktopDevice::SharePicture(std::string target, const std::string& message,
                                 const std::string& imagePath) {
    // Starts as not opened, so whichever step below throws, the answer is a failure without
    // further bookkeeping.
    Share share{std::move(target), message, {}, false};
    namespace fs = std::filesystem;
    try {
        fs::path source(imagePath);
        if (!fs::is_regular_file(source)) throw std::runtime_error("no picture at " + imagePath);
        fs::path folder = Host::DataDirectory() / kSharedFolder;
        fs::create_directories(folder);
        // Numbered over all shares of this instance, failed ones included: a first share to
        // twitter is "twitter-1", and a chooser after it "chooser-2".
        std::string stem = share.target + "-" + std::to_string(shares_.size() + 1);
        share.copy = fs::absolute(folder / (stem + ".png"));
        // Numbering starts again with each instance while the folder stays on disk, so a file of
        // the same name may be there already and is replaced.
        fs::copy_file(source, share.copy, fs::copy_options::overwrite_existing);
        WriteFileAtomic(folder / (stem + ".txt"), message + "\n");
        share.opened = UrlOpener::OpenFile(share.copy);
        // Thrown to reach the same handler as the file errors, so a picture that cannot be opened
        // is logged like one that cannot be copied.
        if (!share.opened) throw std::runtime_error("could not open " + share.copy.string());
    } catch (const std::exception& e) {
        Log::Warning(std::string(kLog) + "share to " + share.target + " failed: " + e.what());
    }
    // Sent on success and failure alike, so the receiver gets one answer for each share.
    NativeBridge::SendMessage(DeviceClasses::kShareResultObject, DeviceClasses::kShareResultMethod,
                              share.opened ? "0" : "1");
    // Moved into the list last, since the lines above still read it. Failed shares are kept too,
    // with opened false.
    shares_.push_back(std::move(share));
}

}  // namespace engine
