/*
 * Turns a press of mouse button 0 into one effect instance under the manager. Update picks a
 * camera through TouchCamera, gives up if the touch hits an excluded UI object, converts the
 * screen point to the world and calls InstantiateEffect. AllDestroyEffects finds the instances
 * again by the template's name.
 */
#include "util/TouchEffectManager.h"

#include <string>

#include "engine/core/Content.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Registry.h"
#include "engine/render/Camera.h"
#include "engine/ui/EventSystem.h"

namespace {

std::string TemplateName(const engine::Prefab& prefab) {
    auto name = prefab.json.find("name");
    return name != prefab.json.end() && name->is_string() ? name->get<std::string>() : std::string();
}

}  // namespace

// With one camera or none the main camera is returned and depth is not looked at. Otherwise the
// strict comparison keeps the earlier of two equal depths, and null comes back when no depth is
// above -10.
engine::Camera* TouchEffectManager::TouchCamera() {
    std::vector<engine::Camera*> cameras = engine::Camera::allCameras();
    if (cameras.size() <= 1) return engine::Camera::main();
    engine::Camera* best = nullptr;
    float bestDepth = -10;
    for (engine::Camera* camera : cameras)
        if (camera->depth > bestDepth) best = camera, bestDepth = camera->depth;
    return best;
}

engine::GameObject* TouchEffectManager::InstantiateEffect(engine::Vector3 position,
                                                          engine::Transform* parent) {
    if (!effectTemplate) return nullptr;
    return engine::Instantiate(effectTemplate, position, engine::Quaternion::Identity(), parent);
}

void TouchEffectManager::AllDestroyEffects() {
    // Without a template there is no name to compare with, so nothing is destroyed.
    if (!effectTemplate) return;
    std::string name = TemplateName(*effectTemplate);
    for (engine::Transform* child : transform()->children())
        if (child->gameObject()->name().find(name) != std::string::npos) engine::Destroy(child->gameObject());
}

void TouchEffectManager::Awake() { CheckInstance(); }

void TouchEffectManager::Update() {
    if (!engine::Input::GetMouseButtonDown(0)) return;
    engine::Camera* camera = TouchCamera();
    if (!camera) return;
    engine::Vector2 touch = engine::Input::mousePosition();
    if (engine::EventSystem* events = engine::EventSystem::current()) {
        events->RaycastAll(touch, raycastResults);
        for (const engine::RaycastResult& hit : raycastResults)
            if (hit.gameObject && hit.gameObject->name().find("shareButton") != std::string::npos) return;
    }
    engine::Vector3 world = camera->ScreenToWorldPoint({touch.x, touch.y, 0});
    // Puts the effect on the plane z = 0, whatever depth the camera conversion gives.
    world.z = 0;
    InstantiateEffect(world, transform());
}

RADISH_COMPONENT(TouchEffectManager, engine::Component) {
    t.Field("effectTemplate", &TouchEffectManager::effectTemplate);
}
