/*
 * Converts points between world, viewport and screen space for an orthographic view, and ties the
 * camera to the world's RenderSystem. The conversions rest on pixelRect and aspect, which are
 * worked out from the target's size on each call, so a resized screen or texture needs no notice
 * here. Enabling a camera adds it to the RenderSystem's list, which main and allCameras search,
 * and Render hands the camera back to that system to be drawn.
 */
#include "engine/render/Camera.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/core/World.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Screen.h"

RADISH_ENUM(engine::CameraClearFlags, "SolidColor", "Nothing");

namespace engine {

Camera* Camera::main() {
    auto* rs = World::Current().FindSystem<RenderSystem>();
    if (!rs) return nullptr;
    Camera* first = nullptr;
    for (Camera* c : rs->cameras()) {
        if (!c->isActiveAndEnabled()) continue;
        if (c->gameObject()->tag() == "MainCamera") return c;
        // Kept as the fallback while the search goes on for a tagged camera; "first" means first
        // in the RenderSystem's list.
        if (!first) first = c;
    }
    return first;
}

std::vector<Camera*> Camera::allCameras() {
    std::vector<Camera*> out;
    if (auto* rs = World::Current().FindSystem<RenderSystem>())
        for (Camera* c : rs->cameras())
            if (c->isActiveAndEnabled()) out.push_back(c);
    return out;
}

Vector2 Camera::TargetSize() const {
    if (targetTexture)
        return {static_cast<float>(targetTexture->width()), static_cast<float>(targetTexture->height())};
    return {static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
}

Rect Camera::pixelRect() const {
    Vector2 t = TargetSize();
    // Both edges are clamped before the size is taken, so an overhanging rect is cut, not shifted:
    // {0.5, 0, 1, 1} on 800x600 gives {400, 0, 400, 600}.
    float x0 = std::clamp(rect.x, 0.0f, 1.0f), y0 = std::clamp(rect.y, 0.0f, 1.0f);
    float x1 = std::clamp(rect.xMax(), 0.0f, 1.0f), y1 = std::clamp(rect.yMax(), 0.0f, 1.0f);
    return {x0 * t.x, y0 * t.y, std::max(0.0f, x1 - x0) * t.x, std::max(0.0f, y1 - y0) * t.y};
}

float Camera::aspect() const {
    Rect p = pixelRect();
    return p.height > 0 ? p.width / p.height : 1.0f;
}

// Viewport from world: into the camera's frame (position and z rotation), then scaled so the
// view's half height is orthographicSize.
Vector3 Camera::WorldToViewportPoint(Vector3 w) const {
    Vector3 local = transform()->rotation().Inverse() * (w - transform()->position());
    float halfH = orthographicSize, halfW = orthographicSize * aspect();
    // With orthographicSize 5 and aspect 2, a local offset of (5, 2.5) gives 0.5 + 5/20 and 0.5 +
    // 2.5/10, so (0.75, 0.75).
    return {0.5f + local.x / (2 * halfW), 0.5f + local.y / (2 * halfH), local.z};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 v) const {
    float halfH = orthographicSize, halfW = orthographicSize * aspect();
    Vector3 local{(v.x - 0.5f) * 2 * halfW, (v.y - 0.5f) * 2 * halfH, v.z};
    return transform()->position() + transform()->rotation() * local;
}

Vector3 Camera::ViewportToScreenPoint(Vector3 v) const {
    Rect p = pixelRect();
    return {p.x + v.x * p.width, p.y + v.y * p.height, v.z};
}

Vector3 Camera::ScreenToViewportPoint(Vector3 s) const {
    Rect p = pixelRect();
    // An axis on which the viewport has no pixels yields 0 instead of a division by zero.
    return {p.width > 0 ? (s.x - p.x) / p.width : 0, p.height > 0 ? (s.y - p.y) / p.height : 0, s.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 w) const { return ViewportToScreenPoint(WorldToViewportPoint(w)); }
Vector3 Camera::ScreenToWorldPoint(Vector3 s) const { return ViewportToWorldPoint(ScreenToViewportPoint(s)); }

Affine2D Camera::WorldToScreenMatrix() const {
    Rect p = pixelRect();
    // Pixels per world unit: 600 pixels of height at size 5 give 60. One factor serves both axes
    // because the visible width follows the aspect.
    float ppu = orthographicSize > 0 ? p.height / (2 * orthographicSize) : 1.0f;
    Vector3 pos = transform()->position();
    // Products apply right to left: the camera's position moves to the origin, then the world
    // turns against the camera's z angle.
    Affine2D view = Affine2D::Rotate(-transform()->eulerAngles().z) * Affine2D::Translate({-pos.x, -pos.y});
    return Affine2D::Translate({p.x + p.width / 2, p.y + p.height / 2}) * Affine2D::Scale({ppu, ppu}) * view;
}

Rect Camera::VisibleWorldRect() const {
    Vector3 pos = transform()->position();
    float halfH = orthographicSize, halfW = orthographicSize * aspect();
    return {pos.x - halfW, pos.y - halfH, 2 * halfW, 2 * halfH};
}

int Camera::AddPostEffect(PostEffect effect) {
    postEffects_.emplace_back(nextEffect_, std::move(effect));
    return nextEffect_++;
}

void Camera::RemovePostEffect(int id) {
    std::erase_if(postEffects_, [id](auto& e) { return e.first == id; });
}

void Camera::RunPostEffects(RenderContext& ctx) {
    // Because of the copy, an effect removed by an earlier one still runs this time, and one added
    // now waits for the next call.
    auto effects = postEffects_;  // an effect may remove itself
    for (auto& [id, fn] : effects) fn(ctx, *this);
}

void Camera::Render() { World::Current().System<RenderSystem>().DrawCamera(*this); }

void Camera::OnEnable() { World::Current().System<RenderSystem>().AddCamera(this); }

void Camera::OnDisable() {
    if (auto* rs = World::Current().FindSystem<RenderSystem>()) rs->RemoveCamera(this);
}

RADISH_COMPONENT(Camera, Component) {
    t.Field("orthographicSize", &Camera::orthographicSize)
        .Field("backgroundColor", &Camera::backgroundColor)
        .Field("clearFlags", &Camera::clearFlags)
        .Field("rect", &Camera::rect)
        .Field("depth", &Camera::depth)
        .Field("cullingMask", &Camera::cullingMask);
}

}  // namespace engine
