#pragma once
// An orthographic camera: `orthographicSize` is half the visible height in world units; the
// visible width follows the viewport's aspect. It looks along +z from its position (its z
// rotation turns the view). Screen points are pixels with the origin bottom-left, y up;
// viewport points are 0..1 over the camera's rect; world points keep their z.
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/RenderTypes.h"

namespace engine {

class RenderTexture;
struct RenderContext;

enum class CameraClearFlags { SolidColor, Nothing };

class Camera : public Component {
public:
    float orthographicSize = 5;
    Color backgroundColor = Color::FromBytes(0x31, 0x4D, 0x79);
    CameraClearFlags clearFlags = CameraClearFlags::SolidColor;
    Rect rect{0, 0, 1, 1};  // viewport, normalised
    float depth = 0;        // lower depth draws first
    int cullingMask = -1;   // layers drawn (bit per layer)
    std::shared_ptr<RenderTexture> targetTexture;

    // The enabled camera tagged "MainCamera", else the first enabled camera; null when none.
    static Camera* main();
    static std::vector<Camera*> allCameras();

    // Pixel size of what the camera draws on (its target texture, else the screen).
    Vector2 TargetSize() const;
    Rect pixelRect() const;
    float aspect() const;
    int pixelWidth() const { return static_cast<int>(pixelRect().width); }
    int pixelHeight() const { return static_cast<int>(pixelRect().height); }

    Vector3 WorldToScreenPoint(Vector3 world) const;
    Vector3 ScreenToWorldPoint(Vector3 screen) const;  // screen z is the distance in front of the camera
    Vector3 WorldToViewportPoint(Vector3 world) const;
    Vector3 ViewportToWorldPoint(Vector3 viewport) const;
    Vector3 ScreenToViewportPoint(Vector3 screen) const;
    Vector3 ViewportToScreenPoint(Vector3 viewport) const;
    // The world-to-screen transform that world renderers draw with.
    Affine2D WorldToScreenMatrix() const;
    // The visible world rectangle (without rotation).
    Rect VisibleWorldRect() const;
    bool CanSee(int layer) const { return (cullingMask & (1 << layer)) != 0; }

    // Runs after this camera's renderers, clipped to its viewport (outlines, tints, ...).
    using PostEffect = std::function<void(RenderContext&, Camera&)>;
    int AddPostEffect(PostEffect effect);
    void RemovePostEffect(int id);
    void RunPostEffects(RenderContext& ctx);

    // Draws this camera's view now (into its target texture if set).
    void Render();

    void OnEnable() override;
    void OnDisable() override;

private:
    std::vector<std::pair<int, PostEffect>> postEffects_;
    int nextEffect_ = 1;
};

}  // namespace engine
