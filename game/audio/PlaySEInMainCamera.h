#pragma once
// Effects that only sound while their object is within the main camera's vertical view, for
// animation events of objects that may be off screen (a bird far above the climber).
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

class PlaySEInMainCamera : public engine::Component {
public:
    engine::Ref<engine::Transform> sePivot;  // whose height is compared; this object when unset

    void Awake() override;
    // Plays "Sounds/SE/<filename>" (one copy at a time) when the pivot's height lies within the
    // camera's height plus or minus its orthographic size, edges included.
    void OnPlaySEInMainCamera(const std::string& filename);
    // The same rule for code: plays the effect at `filePath` (one copy at a time) when `y` lies
    // within `camera`'s vertical view; nothing without a camera.
    static void PlayWithinView(const engine::Camera* camera, float y, const std::string& filePath);

private:
    engine::Ref<engine::Camera> mainCamera;
};
