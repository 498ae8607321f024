#pragma once
// DESKTOP STAND-IN for the game's Android activity and share library (DeviceClasses.h). It is
// not a phone: it answers the native bridge's calls with what the desktop really has.
//
// The activity class:
//   - getWidthPixels / getHeightPixels: the game's screen (Screen::width, height) as floats;
//     getPointWidth / getPointHeight the same, since the window is made without high-DPI
//     scaling (one pixel per point);
//   - forceOrientationLandscape / forceOrientationPortrait: remembered; a window of the other
//     orientation is turned (its width and height swapped);
//   - elapsedRealtime: milliseconds since the machine started (the monotonic boot clock);
//   - getApiLevel: kApiLevel, the first level with predefined vibration effects;
//   - enableReviewWindow: false (the desktop has no store); reviewWindow: logged;
//   - initNotification, registerNotification: accepted; scheduleNotification(seconds, title,
//     message, id) and cancelAllNotifications: the planned notifications, kept in memory and
//     written to kNotificationsFile in the data directory after each change, where a tester
//     can read them (nothing is shown at their time);
//   - showAlert(title, message): an error line in the log, and SDL's message box when a window
//     is open.
// The share library class: postTwitterOrFacebook(toTwitter, message, "", imagePath) and
// createChooser(message, imagePath) copy the picture and the message into kSharedFolder of the
// data directory, open the copy with the URL opener (never through a shell), and answer "0" to
// ShareManager.OnShareManagerResult by bridge message, or "1" when the picture is missing or
// cannot be copied or opened.
//
// A world system: the bridge handlers forward to the current world's instance, so each world
// (each test) starts with no plan, no alerts and no shares.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/host/NativeBridge.h"

namespace engine {

class DesktopDevice : public WorldSystem {
public:
    static constexpr int kApiLevel = 29;
    static constexpr const char* kNotificationsFile = "notifications.json";
    static constexpr const char* kSharedFolder = "Shared";

    struct Notification {
        int id = 0;
        int triggerInSeconds = 0;
        std::string title, message;
        std::string fireAtUtc;  // "yyyy-MM-ddTHH:mm:ssZ"
    };
    struct Alert {
        std::string title, message;
    };
    struct Share {
        std::string target;  // "twitter", "facebook" or "chooser"
        std::string message;
        std::filesystem::path copy;
        bool opened = false;
    };
    enum class Orientation { Any, Landscape, Portrait };

    // Registers the bridge handlers of both classes (when the engine loads; the test world too).
    static void RegisterWithBridge();
    static DesktopDevice& Current();

    // One static call; unknown methods and wrong arguments throw NativeCallError.
    NativeResult Call(const std::string& className, const std::string& method, const NativeArgs& args);

    const std::vector<Notification>& notifications() const { return notifications_; }
    const std::vector<Alert>& alerts() const { return alerts_; }
    const std::vector<Share>& shares() const { return shares_; }
    Orientation forcedOrientation() const { return forced_; }
    bool notificationsRegistered() const { return registered_; }

private:
    NativeResult CallActivity(const std::string& method, const NativeArgs& args);
    NativeResult CallShareLibrary(const std::string& method, const NativeArgs& args);
    void ForceOrientation(Orientation orientation);
    void WriteNotifications() const;
    void ShowAlert(const std::string& title, const std::string& message);
    void SharePicture(std::string target, const std::string& message, const std::string& imagePath);

    std::vector<Notification> notifications_;
    std::vector<Alert> alerts_;
    std::vector<Share> shares_;
    Orientation forced_ = Orientation::Any;
    bool registered_ = false;
};

}  // namespace engine
