#include "game/audio/PlaySEInMainCamera.h"

#include "engine/core/Registry.h"
#include "game/audio/SoundManager.h"

void PlaySEInMainCamera::Awake() { mainCamera = engine::Camera::main(); }

void PlaySEInMainCamera::OnPlaySEInMainCamera(const std::string& filename) {
    // A camera made after this object (a scene loaded in pieces) is looked for again.
    if (!mainCamera) mainCamera = engine::Camera::main();
    engine::Camera* camera = mainCamera.get();
    if (!camera) return;
    engine::Transform* pivot = sePivot ? sePivot.get() : transform();
    float y = pivot->position().y;
    float cameraY = camera->transform()->position().y;
    float half = camera->orthographicSize;
    if (y < cameraY - half || y > cameraY + half) return;
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySE("Sounds/SE/" + filename, 1, 1, 1);
}

RADISH_COMPONENT(PlaySEInMainCamera, engine::Component) {
    t.Field("sePivot", &PlaySEInMainCamera::sePivot)
        .Method("OnPlaySEInMainCamera", &PlaySEInMainCamera::OnPlaySEInMainCamera);
}
