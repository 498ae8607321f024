#pragma once
// The holder of the game camera. It fits the orthographic size to the screen's shape, so that a
// tall phone sees more height and never less width than the 750x1334 reference, and carries
// the animator that plays the camera moves ("Fail", "Shake", "Continue"). The size is applied
// again after all movement of every frame, so animations may drive sizeMagnification.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class Animator;
class Camera;
}  // namespace engine

class CameraPivot : public engine::Component {
public:
    // The reference screen's long side over its short side, 1334 / 750 in single precision.
    static constexpr float ReferenceAspect = 1.7786666f;

    float size = 9.6f;  // base half height of the view, world units
    engine::Ref<engine::Camera> mainCamera;
    engine::Ref<engine::Animator> animator;
    float narrowSizeMagnification = 1;  // set on screens narrower than 16:9
    float sizeMagnification = 1;        // driven by the camera animations

    float Size() const { return size; }
    engine::Animator* Animator() const { return animator.get(); }
    float NarrowSizeMagnification() const { return narrowSizeMagnification; }
    float SizeMagnification() const { return sizeMagnification; }

    void ChangeSize(float newSize) { size = newSize; }
    void ChangeBackgroundColor(engine::Color color);

    void Awake() override;
    void LateUpdate() override;

private:
    void ApplySize();
};
