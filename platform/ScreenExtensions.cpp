/*
 * Answers questions about the screen's shape and safe area from the engine's current Screen
 * values, and limits how the screen may rotate. The safe-area tests and insets all start from
 * GetSafeArea, while IsiPhoneX asks the device for its pixel size through NativeUtils. A rotation
 * lock that has to turn the screen is finished one frame later by a call waiting on the host
 * component.
 */
#include "platform/ScreenExtensions.h"

#include <algorithm>
#include <utility>

#include "platform/NativeUtils.h"
#include "util/TimedCalls.h"

using engine::DeviceOrientation;
using engine::Screen;
using engine::ScreenOrientation;

namespace {

constexpr float kReferenceSafeHeight = 1136;

}  // namespace

bool ScreenExtensions::IsNarrowScreen(int width, int height) {
    auto longer = static_cast<float>(std::max(width, height));
    auto shorter = static_cast<float>(std::min(width, height));
    // The test on the shorter side avoids a division by zero. 1920 by 1080 gives about 1.778 and
    // is not narrow; 2340 by 1080 gives about 2.167 and is.
    return shorter > 0 && longer / shorter > 1.7888889f;
}

bool ScreenExtensions::IsNarrowScreen() { return IsNarrowScreen(Screen::width(), Screen::height()); }

bool ScreenExtensions::HasSafeArea() {
    engine::Rect safe = GetSafeArea();
    // Only the longer side is compared, so an inset on the shorter side alone goes unnoticed. A
    // square screen takes the width test below.
    if (Screen::height() > Screen::width()) return Screen::height() != static_cast<int>(safe.height);
    return Screen::width() != static_cast<int>(safe.width);
}

engine::Rect ScreenExtensions::GetSafeArea() { return Screen::safeArea(); }

int ScreenExtensions::GetSafeAreaTop() {
    engine::Rect safe = GetSafeArea();
    if (safe.height <= 0) return 0;
    // The rectangle's y counts from the bottom, so the top inset is what remains above it. With a
    // screen height of 2436, safe y 102 and safe height 2202, the remainder is 132, and 132 / 2202
    // * 1136 truncates to 68; the bottom inset becomes 52.
    return static_cast<int>((static_cast<float>(Screen::height()) - safe.height - safe.y) / safe.height *
                            kReferenceSafeHeight);
}

int ScreenExtensions::GetSafeAreaBottom() {
    engine::Rect safe = GetSafeArea();
    if (safe.height <= 0) return 0;
    return static_cast<int>(safe.y / safe.height * kReferenceSafeHeight);
}

bool ScreenExtensions::IsiPhoneX() {
    const std::pair<int, int> sizes[] = {{1125, 2436}, {828, 1792}, {1242, 2688}};
    int w = NativeUtils::getWidth(), h = NativeUtils::getHeight();
    return std::any_of(std::begin(sizes), std::end(sizes), [&](const auto& s) {
        return (w == s.first && h == s.second) || (w == s.second && h == s.first);
    });
}

void ScreenExtensions::ChangeScreenRotateState(engine::Component* host, ScreenRotateState state) {
    // The allowed directions are set before the turn. The forced orientation lasts one frame;
    // without the return to AutoRotation the screen would stay fixed instead of moving between the
    // two allowed directions.
    auto lockTo = [host](engine::AllowedRotations allowed, bool turn, ScreenOrientation to) {
        Screen::SetAutorotation(allowed);
        if (!turn) return;
        Screen::SetOrientation(to);
        TimedCalls::CallWaitForOneFrame(host,
                                        [] { Screen::SetOrientation(ScreenOrientation::AutoRotation); });
    };
    ScreenOrientation now = Screen::orientation();
    bool portraitNow = now == ScreenOrientation::Portrait || now == ScreenOrientation::PortraitUpsideDown;
    switch (state) {
        case ScreenRotateState::Free:
            Screen::SetAutorotation({true, true, true, true});
            Screen::SetOrientation(ScreenOrientation::AutoRotation);
            break;
        case ScreenRotateState::LandscapeOnly:
            lockTo({false, false, true, true}, portraitNow, ScreenOrientation::LandscapeLeft);
            break;
        case ScreenRotateState::PortraitOnly:
            lockTo({true, true, false, false}, !portraitNow, ScreenOrientation::Portrait);
            break;
    }
}

bool ScreenExtensions::IsPortrait(DeviceOrientation o) {
    return o == DeviceOrientation::Portrait || o == DeviceOrientation::PortraitUpsideDown;
}

bool ScreenExtensions::IsLandscape(DeviceOrientation o) {
    return o == DeviceOrientation::LandscapeLeft || o == DeviceOrientation::LandscapeRight;
}

SimpleDeviceOrientation ScreenExtensions::DeviceOrientationToSimpleDeviceOrientation(DeviceOrientation o) {
    if (IsPortrait(o)) return SimpleDeviceOrientation::Portrait;
    if (IsLandscape(o)) return SimpleDeviceOrientation::Landscape;
    // Positions that are neither upright nor sideways, such as lying flat, are decided by the
    // screen's present shape. A square screen counts as Landscape, and Unkown is never returned.
    return Screen::width() < Screen::height() ? SimpleDeviceOrientation::Portrait
                                              : SimpleDeviceOrientation::Landscape;
}
