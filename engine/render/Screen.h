#pragma once
// The size of the screen in pixels: the game's column (Letterbox.h) of the current render
// device's output, set by whoever makes a device and kept by the render system while it draws
// (headless default 750x1334).
#include <cstdint>
#include <optional>

#include "engine/core/Math.h"

namespace engine {

// How the device is held, as its sensors read it.
enum class DeviceOrientation : int32_t {
    Unknown = 0,
    Portrait = 1,
    PortraitUpsideDown = 2,
    LandscapeLeft = 3,
    LandscapeRight = 4,
    FaceUp = 5,
    FaceDown = 6,
};

// The orientation the screen is drawn in; AutoRotation follows the device within the allowed ones.
enum class ScreenOrientation : int32_t {
    Portrait = 1,
    PortraitUpsideDown = 2,
    LandscapeLeft = 3,
    LandscapeRight = 4,
    AutoRotation = 5,
};

struct AllowedRotations {
    bool portrait = true, portraitUpsideDown = true, landscapeLeft = true, landscapeRight = true;
    bool operator==(const AllowedRotations&) const = default;
};

class Screen {
public:
    // The size the game draws at: the resolution when one is set, else the full size.
    static int width();
    static int height();
    // The game's column of the output, whatever the resolution.
    static int fullWidth();
    static int fullHeight();
    static void SetSize(int width, int height);
    // The game's column of an output of this size.
    static void SetOutputSize(int outputWidth, int outputHeight);
    // Draws the game at width x height (a lower resolution for slow devices): the render
    // system draws each frame at that size and stretches it over the column, and touches are
    // mapped to it. The desktop keeps its window mode whatever `fullScreen` says.
    static void SetResolution(int width, int height, bool fullScreen);
    static void ClearResolution();

    // The part of the screen clear of notches and rounded corners, in pixels from the
    // bottom-left corner. The desktop stands in for a phone: a screen whose longer side is more
    // than twice the shorter (a 19.5:9 phone) has a notched phone's insets, 44 points of 812 at
    // the top and 34 at the bottom in portrait, 64 of 812 at each side in landscape; any other
    // screen is clear. An override (tests, testers) replaces the rule; nullopt restores it.
    static Rect safeArea();
    static void SetSafeAreaOverride(std::optional<Rect> area);

    // The desktop has no orientation sensor: the device reads as held the way the screen is
    // shaped (Portrait when taller than wide, else LandscapeLeft), unless overridden (tests).
    static DeviceOrientation deviceOrientation();
    static void SetDeviceOrientationOverride(std::optional<DeviceOrientation> reading);
    // The requested orientation; under AutoRotation, the one the screen's shape shows.
    static ScreenOrientation orientation();
    static void SetOrientation(ScreenOrientation orientation);
    static AllowedRotations autorotation();
    static void SetAutorotation(AllowedRotations allowed);
};

}  // namespace engine
