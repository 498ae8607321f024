/*
 * Holds the process-wide screen state: the full size of the game's column, an optional resolution
 * that hides it, and the orientation settings. Safe area and orientation are worked out on each
 * call from the current drawing size unless an override or a fixed orientation is set, so they
 * follow a change of resolution at once.
 */
#include "engine/render/Screen.h"

#include <utility>

#include "engine/render/Letterbox.h"

namespace engine {
namespace {
int gWidth = 750, gHeight = 1334;
std::optional<std::pair<int, int>> gResolution;
std::optional<Rect> gSafeAreaOverride;
std::optional<DeviceOrientation> gReadingOverride;
ScreenOrientation gOrientation = ScreenOrientation::AutoRotation;
AllowedRotations gAllowed;
}  // namespace

int Screen::width() { return gResolution ? gResolution->first : gWidth; }
int Screen::height() { return gResolution ? gResolution->second : gHeight; }
int Screen::fullWidth() { return gWidth; }
int Screen::fullHeight() { return gHeight; }

void Screen::SetResolution(int width, int height, bool /*fullScreen*/) {
    // Sizes below 1 become 1, here and in SetSize, so neither dimension is ever zero or negative.
    gResolution = std::make_pair(width > 0 ? width : 1, height > 0 ? height : 1);
}

void Screen::ClearResolution() { gResolution.reset(); }
void Screen::SetSize(int w, int h) {
    gWidth = w > 0 ? w : 1;
    gHeight = h > 0 ? h : 1;
}

void Screen::SetOutputSize(int outputWidth, int outputHeight) {
    Rect area = Letterbox::Area(outputWidth, outputHeight);
    SetSize(static_cast<int>(area.width), static_cast<int>(area.height));
}

}  // namespace engine

namespace engine {

Rect Screen::safeArea() {
    if (gSafeAreaOverride) return *gSafeAreaOverride;
    auto w = static_cast<float>(width()), h = static_cast<float>(height());
    // Strictly more than twice as tall: 750x1334 is left whole, while 375x812 gives y = 34 and
    // height 734. The y offset is the bottom inset, since the origin is at the bottom left.
    if (h > 2 * w) return {0, h * 34 / 812, w, h * (812 - 44 - 34) / 812};
    // Both sides lose 64 of 812: at 812x375 the area starts at x = 64 and is 684 wide.
    if (w > 2 * h) return {w * 64 / 812, 0, w * (812 - 128) / 812, h};
    return {0, 0, w, h};
}

void Screen::SetSafeAreaOverride(std::optional<Rect> area) { gSafeAreaOverride = area; }

DeviceOrientation Screen::deviceOrientation() {
    if (gReadingOverride) return *gReadingOverride;
    // A square screen counts as landscape, here and in orientation().
    return height() > width() ? DeviceOrientation::Portrait : DeviceOrientation::LandscapeLeft;
}

void Screen::SetDeviceOrientationOverride(std::optional<DeviceOrientation> reading) {
    gReadingOverride = reading;
}

ScreenOrientation Screen::orientation() {
    if (gOrientation != ScreenOrientation::AutoRotation) return gOrientation;
    return height() > width() ? ScreenOrientation::Portrait : ScreenOrientation::LandscapeLeft;
}

void Screen::SetOrientation(ScreenOrientation orientation) { gOrientation = orientation; }
AllowedRotations Screen::autorotation() { return gAllowed; }
void Screen::SetAutorotation(AllowedRotations allowed) { gAllowed = allowed; }

}  // namespace engine
