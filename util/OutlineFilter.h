#pragma once
// A glowing outline around the objects of one layer, as a post effect of the camera it sits on.
// After all movement each frame, a hidden camera (a child named
// "OutlineRendererTextureCamera") draws only the objects of `outlineLayer` into a mask around
// them; the mask is blurred up then right ("_Offsets" = direction x width x screen height /
// 1920, in pixels) and, after the camera has drawn, the blur is laid over the picture through
// the halo ("_GlowTex" the mask, "_GlowColor" = `color`, "_CutOut" = `cutOut`: 1 keeps the
// glow off the objects themselves, 0 lets it cover them). Only the screen area around those
// objects is worked on, so a small outlined figure costs little on any screen size.
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class Camera;
class Material;
class RenderTexture;
class Texture;
struct RenderContext;
}  // namespace engine

class OutlineFilter : public engine::Component {
public:
    engine::Color color = engine::Color::White();
    float width = 1;
    float cutOut = 0;
    int outlineLayer = 0;  // layer mask (bit per layer)

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

    // The hidden materials of the passes, with the properties each pass reads.
    const engine::Material& blurMaterial() const { return *blurMaterial_; }
    const engine::Material& haloMaterial() const { return *haloMaterial_; }

private:
    // The screen pixels (bottom-left origin) around the outlined objects, padded for the glow;
    // none when no such object is seen.
    std::optional<engine::Rect> Area(float blurPixels) const;
    void DrawMask(const engine::Rect& area);
    void Blur(int width, int height, float offset);
    void Halo(int width, int height);
    void Draw(engine::RenderContext& ctx);

    engine::Ref<engine::Camera> camera_;
    engine::Ref<engine::Camera> renderTextureCamera_;
    std::shared_ptr<engine::Material> blurMaterial_, haloMaterial_;
    std::shared_ptr<engine::RenderTexture> mask_;  // the flat-colour pass
    std::shared_ptr<engine::Texture> glow_;        // the halo laid over the picture
    std::optional<engine::Rect> area_;             // where glow_ goes this frame
    std::vector<float> maskAlpha_, blurred_, scratch_;
    int effect_ = 0;
};
