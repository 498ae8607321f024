#pragma once
// Makes the touch effect wherever the finger lands: in a frame where the touch (the mouse
// button) goes down, the effect template is created at that point of the world, seen through
// the main camera (with several cameras, the one of greatest depth above -10), as a child of
// the manager, unrotated. A touch on a UI element whose name contains "shareButton" makes
// none, so a shared screenshot carries no effect. The effects go as their own components
// decide (a ParticleDestroyer, typically).
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/PointerEventData.h"
#include "util/SceneSingleton.h"

namespace engine {
struct Prefab;
class Camera;
class Transform;
}  // namespace engine

class TouchEffectManager : public SceneSingleton<TouchEffectManager> {
public:
    std::shared_ptr<engine::Prefab> effectTemplate;

    // Makes the effect at `position` under `parent`; null without a template.
    engine::GameObject* InstantiateEffect(engine::Vector3 position, engine::Transform* parent);
    // Destroys every effect under the manager (each child whose name holds the template's name).
    void AllDestroyEffects();

    // The camera a touch is seen through, or null when there is none.
    static engine::Camera* TouchCamera();

    void Awake() override;
    void Update() override;

private:
    std::vector<engine::RaycastResult> raycastResults;  // reused for every touch
};
