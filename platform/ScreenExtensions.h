#pragma once
// The shared screen tests: narrow (tall) screens, the safe area, the known tall-screen phones,
// rotation locks and the simple orientation.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Screen.h"

enum class ScreenRotateState : int32_t { Free = 0, LandscapeOnly = 1, PortraitOnly = 2 };
enum class SimpleDeviceOrientation : int32_t { Unkown = 0, Portrait = 1, Landscape = 2 };

class ScreenExtensions {
public:
    // Longer side over shorter side beyond 1.7888889, in either orientation; the ratio is
    // taken in single precision, so a screen exactly at the limit is not narrow.
    static bool IsNarrowScreen(int width, int height);
    static bool IsNarrowScreen();
    static bool HasSafeArea();
    static engine::Rect GetSafeArea();
    // The insets in points of a 1136-point-tall screen.
    static int GetSafeAreaTop();
    static int GetSafeAreaBottom();
    // The device's pixel size is one of the tall notched phones', in either orientation.
    static bool IsiPhoneX();
    // Free allows all four orientations; the locks allow two, and turn a screen that shows
    // the other kind now, handing back to automatic rotation one frame later (on `host`).
    static void ChangeScreenRotateState(engine::Component* host, ScreenRotateState state);
    static SimpleDeviceOrientation DeviceOrientationToSimpleDeviceOrientation(engine::DeviceOrientation o);
    static bool IsPortrait(engine::DeviceOrientation o);
    static bool IsLandscape(engine::DeviceOrientation o);
};
