#pragma once
// On a camera object: draws the camera's view once into an off-screen target of the asked
// size and hands the picture back as a plain texture (a still of what the camera sees, for a
// verification picture). The camera draws to the screen again afterwards. Our renderer has no
// depth buffer, mip levels or pixel formats to choose: the picture is always RGBA.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Camera;
class Texture;
}  // namespace engine

class CaptchaRenderTexture : public engine::Component {
public:
    engine::Ref<engine::Camera> cam;

    void Awake() override;
    // Null without a camera or for an empty size.
    std::shared_ptr<engine::Texture> CaptchaToTexture2D(int width, int height) const;
};
