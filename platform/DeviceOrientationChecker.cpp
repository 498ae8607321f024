/*
 * Reduces the platform's reading and the screen size to one orientation and tells listeners when
 * either result changes. Start sets the canvas scalers, stores the first state and raises the
 * events. Update compares each frame with that stored state, and either raises again or checks
 * whether the activity needs turning. Orientation and NarrowViewport work from their arguments
 * alone.
 */
#include "platform/DeviceOrientationChecker.h"

#include "engine/core/Registry.h"
#include "platform/NativeUtils.h"
#include "platform/ScreenExtensions.h"

// For an upright or sideways reading the screen's shape decides between portrait and landscape,
// and the reading only picks which of the two ways round. LandscapeRight on 1080 x 1920 gives
// Portrait, on 1920 x 1080 it stays LandscapeRight. A square screen counts as landscape.
engine::DeviceOrientation DeviceOrientationChecker::Orientation(engine::DeviceOrientation reading, int width,
                                                                int height, engine::DeviceOrientation current,
                                                                bool sizeChanged) {
    const bool tall = width < height;
    switch (reading) {
        case engine::DeviceOrientation::Portrait:
        case engine::DeviceOrientation::LandscapeLeft:
            return tall ? engine::DeviceOrientation::Portrait : engine::DeviceOrientation::LandscapeLeft;
        case engine::DeviceOrientation::PortraitUpsideDown:
            return tall ? engine::DeviceOrientation::PortraitUpsideDown
                        : engine::DeviceOrientation::LandscapeLeft;
        case engine::DeviceOrientation::LandscapeRight:
            return tall ? engine::DeviceOrientation::Portrait : engine::DeviceOrientation::LandscapeRight;
        // A device lying flat, or one with no reading, says nothing about direction, so these
        // cases fall to the rule below the switch.
        case engine::DeviceOrientation::Unknown:
        case engine::DeviceOrientation::FaceUp:
        case engine::DeviceOrientation::FaceDown:
            break;
    }
    // Keeps the orientation when a phone is merely laid down. Only a first call or a new size lets
    // the shape decide.
    if (current != engine::DeviceOrientation::Unknown && !sizeChanged) return current;
    return tall ? engine::DeviceOrientation::Portrait : engine::DeviceOrientation::LandscapeLeft;
}

engine::Rect DeviceOrientationChecker::NarrowViewport(engine::DeviceOrientation orientation) {
    // The insets are fractions of the 812 point side. Landscape starts at x 0.079 and is 0.842
    // wide; portrait starts at y 0.042, above the bottom inset, and is 0.904 high.
    if (ScreenExtensions::IsLandscape(orientation)) return {64.0f / 812, 0, (812.0f - 128) / 812, 1};
    return {0, 34.0f / 812, 1, (812.0f - 44 - 34) / 812};
}

void DeviceOrientationChecker::Start() {
    if (ScreenExtensions::IsNarrowScreen()) {
        for (size_t i = 0; i < canvasScalerArray.size(); ++i) {
            if (!canvasScalerArray[i]) continue;
            // A scaler beyond the end of autoMatchArray counts as a negative entry. With the
            // default {-1, 0} the first scaler gets kNarrowMatch, the second 0 and a third
            // kNarrowMatch again.
            float match = i < autoMatchArray.size() ? autoMatchArray[i] : -1;
            canvasScalerArray[i]->matchWidthOrHeight = match < 0 ? kNarrowMatch : match;
        }
    }
    screenWidth_ = engine::Screen::width();
    screenHeight_ = engine::Screen::height();
    // Passing true for the size change makes a flat reading resolve from the shape, so the stored
    // orientation is not Unknown from here on.
    deviceOrientation_ = Orientation(engine::Screen::deviceOrientation(), screenWidth_, screenHeight_,
                                     deviceOrientation_, true);
    Raise();
}

void DeviceOrientationChecker::Update() {
    const int w = engine::Screen::width(), h = engine::Screen::height();
    const bool sizeChanged = w != screenWidth_ || h != screenHeight_;
    engine::DeviceOrientation reading = engine::Screen::deviceOrientation();
    engine::DeviceOrientation now = Orientation(reading, w, h, deviceOrientation_, sizeChanged);
    if (now != deviceOrientation_ || sizeChanged) {
        // The new state is stored before Raise, so a listener that asks DeviceOrientation() gets
        // the new value.
        deviceOrientation_ = now;
        screenWidth_ = w;
        screenHeight_ = h;
        Raise();
        return;
    }
    // The screen agrees with itself; the activity may still be turned the other way.
    engine::DeviceOrientation activity =
        Orientation(reading, NativeUtils::getWidth(), NativeUtils::getHeight(), deviceOrientation_, false);
    if (activity == deviceOrientation_) return;
    // The raw reading gives the direction to ask for. It is not a flat one here: for those,
    // Orientation returned the stored value and the line above left.
    if (ScreenExtensions::IsPortrait(reading))
        NativeUtils::forceOrientationPortrait();
    else
        NativeUtils::forceOrientationLandscape();
}

void DeviceOrientationChecker::Raise() {
    if (ScreenExtensions::IsNarrowScreen())
        for (auto& camera : cameraArray)
            if (camera) camera->rect = NarrowViewport(deviceOrientation_);
    onChangeDeviceOrientation.Invoke(deviceOrientation_);
    if (ScreenExtensions::IsPortrait(deviceOrientation_))
        onChangeToDeviceOrientationPortrait.Invoke(deviceOrientation_);
    else if (ScreenExtensions::IsLandscape(deviceOrientation_))
        onChangeToDeviceOrientationLandscape.Invoke(deviceOrientation_);
}

RADISH_COMPONENT(DeviceOrientationChecker, engine::Component) {
    t.Field("canvasScalerArray", &DeviceOrientationChecker::canvasScalerArray)
        .Field("autoMatchArray", &DeviceOrientationChecker::autoMatchArray)
        .Field("cameraArray", &DeviceOrientationChecker::cameraArray)
        .Field("onChangeDeviceOrientation", &DeviceOrientationChecker::onChangeDeviceOrientation)
        .Field("onChangeToDeviceOrientationPortrait",
               &DeviceOrientationChecker::onChangeToDeviceOrientationPortrait)
        .Field("onChangeToDeviceOrientationLandscape",
               &DeviceOrientationChecker::onChangeToDeviceOrientationLandscape);
}
