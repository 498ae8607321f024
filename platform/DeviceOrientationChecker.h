#pragma once
// Follows the device's orientation. At the start, on a narrow screen, each canvas scaler takes
// its entry of autoMatchArray as its width-or-height match (a negative entry: 0.8214286).
// Whenever the orientation or the screen size changes (and once at the start) the events are
// raised: on a narrow screen every camera of cameraArray first gets the viewport inside a tall
// phone's insets (on a 375 x 812 point screen: 44 top and 34 bottom in portrait, 64 at each side
// in landscape), then onChangeDeviceOrientation, then the portrait or landscape event.
// When the screen and the activity's pixel size disagree, the activity is asked to turn.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/CanvasScaler.h"

using ChangeDeviceOrientationEvent = engine::EventOf<engine::DeviceOrientation>;

class DeviceOrientationChecker : public engine::Component {
public:
    static constexpr float kNarrowMatch = 0.8214286f;

    std::vector<engine::Ref<engine::CanvasScaler>> canvasScalerArray;
    std::vector<float> autoMatchArray{-1, 0};
    std::vector<engine::Ref<engine::Camera>> cameraArray;
    ChangeDeviceOrientationEvent onChangeDeviceOrientation;
    ChangeDeviceOrientationEvent onChangeToDeviceOrientationPortrait;
    ChangeDeviceOrientationEvent onChangeToDeviceOrientationLandscape;

    void Start() override;
    void Update() override;

    engine::DeviceOrientation DeviceOrientation() const { return deviceOrientation_; }
    ChangeDeviceOrientationEvent& OnChangeDeviceOrientation() { return onChangeDeviceOrientation; }
    ChangeDeviceOrientationEvent& OnChangeToDeviceOrientationPortrait() {
        return onChangeToDeviceOrientationPortrait;
    }
    ChangeDeviceOrientationEvent& OnChangeToDeviceOrientationLandscape() {
        return onChangeToDeviceOrientationLandscape;
    }

    // The orientation for the platform's reading and a screen of width x height, given the
    // current one and whether the size changed.
    static engine::DeviceOrientation Orientation(engine::DeviceOrientation reading, int width, int height,
                                                 engine::DeviceOrientation current, bool sizeChanged);
    // The camera viewport inside a tall phone's insets.
    static engine::Rect NarrowViewport(engine::DeviceOrientation orientation);

private:
    void Raise();

    engine::DeviceOrientation deviceOrientation_ = engine::DeviceOrientation::Unknown;
    int screenWidth_ = 0, screenHeight_ = 0;
};
