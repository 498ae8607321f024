/*
 * Gates an effect on height: the animation event entry picks the pivot, and the static check
 * compares its y with the camera's view before passing the path to SoundManager.
 */
#include "game/audio/PlaySEInMainCamera.h"

#include "engine/core/Registry.h"
#include "game/audio/SoundManager.h"

void PlaySEInMainCamera::Awake() { mainCamera = engine::Camera::main(); }

void PlaySEInMainCamera::OnPlaySEInMainCamera(const std::string& filename) {
    // A camera made after this object (a scene loaded in pieces) is looked for again.
    if (!mainCamera) mainCamera = engine::Camera::main();
    engine::Transform* pivot = sePivot ? sePivot.get() : transform();
    PlayWithinView(mainCamera.get(), pivot->position().y, SoundManager::SEFolder + filename);
}

void PlaySEInMainCamera::PlayWithinView(const engine::Camera* camera, float y, const std::string& filePath) {
    if (!camera) return;
    float cameraY = camera->transform()->position().y;
    float half = camera->orthographicSize;
    // A camera at y 10 with size 5 covers 5 to 15. Only height counts, so an object beside the
    // view still sounds.
    if (y < cameraY - half || y > cameraY + half) return;
    SoundManager::PlayEffect(filePath, 1);
}

RADISH_COMPONENT(PlaySEInMainCamera, engine::Component) {
    t.Field("sePivot", &PlaySEInMainCamera::sePivot)
        .Method("OnPlaySEInMainCamera", &PlaySEInMainCamera::OnPlaySEInMainCamera);
}
