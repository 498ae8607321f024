/*
 * Computes the camera's orthographic size as a product of the base size, a screen factor and an
 * animated factor. Awake settles the screen factor once and applies the size straight away;
 * LateUpdate then repeats the product, so a change made through ChangeSize shows without further
 * calls.
 */
#include "game/climb/CameraPivot.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "platform/ScreenExtensions.h"

void CameraPivot::Awake() {
    // Tall screens zoom out by their aspect's excess; other screens keep the scene's factor.
    const int width = engine::Screen::width(), height = engine::Screen::height();
    // A 1000x2000 screen gives 2 / 1.7786666, about 1.124, so a base size of 9.6 becomes about
    // 10.8.
    if (ScreenExtensions::IsNarrowScreen(width, height))
        narrowSizeMagnification = (static_cast<float>(height) / static_cast<float>(width)) / ReferenceAspect;
    // The missing camera is reported once here; the other methods skip it silently.
    if (!mainCamera) engine::Log::Error("CameraPivot on '" + gameObject()->Path() + "' has no mainCamera");
    ApplySize();
}

void CameraPivot::LateUpdate() { ApplySize(); }

void CameraPivot::ApplySize() {
    // Always computed from the fields, not from the camera's present size, so the factors do not
    // build up from frame to frame.
    if (mainCamera) mainCamera->orthographicSize = size * narrowSizeMagnification * sizeMagnification;
}

void CameraPivot::ChangeBackgroundColor(engine::Color color) {
    if (mainCamera) mainCamera->backgroundColor = color;
}

RADISH_COMPONENT(CameraPivot, engine::Component) {
    t.Field("size", &CameraPivot::size)
        .Field("mainCamera", &CameraPivot::mainCamera)
        .Field("animator", &CameraPivot::animator)
        .Field("narrowSizeMagnification", &CameraPivot::narrowSizeMagnification)
        .Field("sizeMagnification", &CameraPivot::sizeMagnification)
        .Method("ChangeSize", &CameraPivot::ChangeSize);
}
