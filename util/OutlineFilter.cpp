/*
 * Draws a coloured glow around the renderers on the chosen layers. Each LateUpdate finds the
 * screen area they cover, renders them through a hidden camera into a mask, blurs the mask's alpha
 * on the CPU and writes the result into a glow texture. The camera's post effect then draws that
 * texture over the same area. area_ links the two halves: it is cleared first and set only after
 * the glow is written, so Draw adds nothing in a frame without an outline.
 */
#include "util/OutlineFilter.h"

#include <SDL_surface.h>

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/RenderTypes.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/render/Texture.h"
#include "util/ShaderExtensions.h"

namespace {

constexpr float kReferenceHeight = 1920;  // the screen height the width is given for
constexpr int kBlurTaps = 3;              // the blur reaches three offsets each way
constexpr int kAreaStep = 32;             // areas grow in steps, so textures are seldom remade

// A box blur along one axis of a w x h field, reaching `radius` cells each way.
void BoxBlur(const std::vector<float>& in, std::vector<float>& out, int w, int h, int radius, bool alongX) {
    // `in` and `out` must be different vectors, since cells are still read from `in` after their
    // neighbours in `out` are written.
    out.assign(in.size(), 0);
    int lines = alongX ? h : w, length = alongX ? w : h;
    auto at = [&](int line, int i) { return alongX ? line * w + i : i * w + line; };
    // The divisor stays the full window even at the borders, so cells beyond the field count as
    // zero: with radius 3 and a field of ones, the first cell gets 4/7.
    float scale = 1.0f / static_cast<float>(2 * radius + 1);
    for (int line = 0; line < lines; ++line) {
        float sum = 0;
        for (int i = -radius; i <= radius; ++i)
            if (i >= 0 && i < length) sum += in[static_cast<size_t>(at(line, i))];
        // The window slides instead of being summed anew, so the cost per cell does not grow with
        // the radius. With radius 3, cell 5 covers 2 to 8; then 2 leaves and 9 enters for cell 6.
        for (int i = 0; i < length; ++i) {
            out[static_cast<size_t>(at(line, i))] = sum * scale;
            int leaving = i - radius, entering = i + radius + 1;
            if (leaving >= 0) sum -= in[static_cast<size_t>(at(line, leaving))];
            if (entering < length) sum += in[static_cast<size_t>(at(line, entering))];
        }
    }
}

}  // namespace

void OutlineFilter::Awake() {
    camera_ = GetComponent<engine::Camera>();
    blurMaterial_ = ShaderExtensions::CreateHiddenMaterial(std::shared_ptr<const engine::Material>());
    haloMaterial_ = ShaderExtensions::CreateHiddenMaterial(std::shared_ptr<const engine::Material>());
    engine::GameObject* hidden = engine::GameObject::Create("OutlineRendererTextureCamera");
    hidden->transform()->SetParent(transform(), false);
    renderTextureCamera_ = hidden->AddComponent<engine::Camera>();
    renderTextureCamera_->SetEnabled(false);  // drawn by this filter only
}

void OutlineFilter::OnEnable() {
    if (!camera_) return;
    effect_ = camera_->AddPostEffect([this](engine::RenderContext& ctx, engine::Camera&) { Draw(ctx); });
}

void OutlineFilter::OnDisable() {
    if (camera_ && effect_) camera_->RemovePostEffect(effect_);
    // Zero stands for no effect attached, which the test above relies on.
    effect_ = 0;
    // Keeps a later activation from drawing the old area before LateUpdate has run again.
    area_.reset();
}

// Returns the padded screen rectangle around all outlined renderers this camera can see, or
// nothing when there are none or the rectangle lies off screen.
std::optional<engine::Rect> OutlineFilter::Area(float blurPixels) const {
    auto& render = engine::World::Current().System<engine::RenderSystem>();
    bool any = false;
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    for (engine::Renderer* r : render.renderers()) {
        if (!r->isActiveAndEnabled() || !(outlineLayer & (1 << r->gameObject()->layer()))) continue;
        if (!camera_->CanSee(r->gameObject()->layer())) continue;
        engine::Bounds b = r->bounds();
        engine::Vector3 lo = camera_->WorldToScreenPoint(b.min()), hi = camera_->WorldToScreenPoint(b.max());
        float ax = std::min(lo.x, hi.x), bx = std::max(lo.x, hi.x), ay = std::min(lo.y, hi.y),
              by = std::max(lo.y, hi.y);
        // The first box seeds the union; otherwise the zero start values would stretch it to the
        // screen origin.
        if (!any) x0 = ax, y0 = ay, x1 = bx, y1 = by, any = true;
        x0 = std::min(x0, ax), y0 = std::min(y0, ay), x1 = std::max(x1, bx), y1 = std::max(y1, by);
    }
    if (!any) return std::nullopt;
    engine::Rect screen = camera_->pixelRect();
    // Leaves room for the blur to fade out: a reach of 6 pixels gives a pad of 14.
    float pad = blurPixels * 2 + 2;
    float left = std::max(screen.x, std::floor(x0 - pad)), bottom = std::max(screen.y, std::floor(y0 - pad));
    float right = std::min(screen.xMax(), std::ceil(x1 + pad)),
          top = std::min(screen.yMax(), std::ceil(y1 + pad));
    if (right <= left || top <= bottom) return std::nullopt;
    // Rounds up to a multiple of kAreaStep: 70 becomes 96 and 64 stays 64. The rectangle grows
    // from its left and bottom edges, so it may pass the screen's right or top edge.
    auto stepUp = [](float v) { return std::ceil(v / kAreaStep) * kAreaStep; };
    float w = stepUp(right - left), h = stepUp(top - bottom);
    return engine::Rect{left, bottom, w, h};
}

void OutlineFilter::DrawMask(const engine::Rect& area) {
    int w = static_cast<int>(area.width), h = static_cast<int>(area.height);
    if (!mask_ || mask_->width() != w || mask_->height() != h) mask_ = engine::RenderTexture::Create(w, h);
    // The hidden camera sees the area at the camera's own scale, so mask pixels are screen pixels.
    engine::Camera& hidden = *renderTextureCamera_;
    // With a pixel height of 1920 and an orthographic size of 5 this is 192 pixels per unit, so an
    // area 384 pixels high needs a hidden size of 1.
    float pixelsPerUnit = camera_->pixelRect().height / (2 * camera_->orthographicSize);
    engine::Vector3 centre =
        camera_->ScreenToWorldPoint({area.x + area.width / 2, area.y + area.height / 2, 0});
    hidden.transform()->SetPosition({centre.x, centre.y, camera_->transform()->position().z});
    hidden.transform()->SetRotation(camera_->transform()->rotation());
    hidden.orthographicSize = area.height / 2 / pixelsPerUnit;
    hidden.clearFlags = engine::CameraClearFlags::SolidColor;
    // The background must have no alpha, because the mask's alpha is read below as the coverage of
    // the shapes.
    hidden.backgroundColor = engine::Color::Clear();
    hidden.cullingMask = outlineLayer;
    hidden.targetTexture = mask_;
    hidden.Render();
    engine::PixelBuffer pixels =
        mask_->ReadPixels(engine::World::Current().System<engine::RenderSystem>().device());
    // Zeroed at full size before the check, so a readback of another size leaves an empty mask and
    // the later steps still index within bounds.
    maskAlpha_.assign(static_cast<size_t>(w) * h, 0);
    if (pixels.width != w || pixels.height != h) return;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) maskAlpha_[static_cast<size_t>(y * w + x)] = pixels.At(x, y)[3] / 255.0f;
}

void OutlineFilter::Blur(int w, int h, float offset) {
    // Up, then right, as two passes through the blur material.
    int radius = std::max(1, static_cast<int>(std::lround(offset * kBlurTaps)));
    blurMaterial_->SetFloat("_Offsets", offset);
    // Two one-axis passes give the same result as a square box blur at far lower cost. scratch_
    // holds the half-done field between them.
    BoxBlur(maskAlpha_, scratch_, w, h, radius, false);
    BoxBlur(scratch_, blurred_, w, h, radius, true);
}

void OutlineFilter::Halo(int w, int h) {
    haloMaterial_->SetColor("_GlowColor", color);
    haloMaterial_->SetFloat("_CutOut", cutOut);
    // A new texture is made only when the size changes; every pixel is overwritten below, so
    // nothing of the last frame remains.
    if (!glow_ || glow_->width() != w || glow_->height() != h)
        glow_ = engine::Texture::Solid(w, h, engine::Color::Clear());
    haloMaterial_->SetTexture("_GlowTex", mask_);
    SDL_Surface* s = glow_->surface();
    SDL_LockSurface(s);
    auto r = engine::ColorByte(color.r), g = engine::ColorByte(color.g), b = engine::ColorByte(color.b);
    for (int y = 0; y < h; ++y) {
        // Rows are stepped by the pitch in bytes, since a surface may pad its rows beyond w * 4.
        auto* row = static_cast<uint8_t*>(s->pixels) + static_cast<ptrdiff_t>(y) * s->pitch;
        for (int x = 0; x < w; ++x) {
            // Outside the shape, a blur of 0.3 gives 0.6 of the colour's alpha. Fully inside it, a
            // cutOut of 1 gives 0, leaving the halo alone, while a cutOut of 0 keeps the glow over
            // the shape too.
            size_t i = static_cast<size_t>(y * w + x);
            // Twice the blur, so the glow is solid at the edge and fades outwards.
            float glow = std::min(1.0f, blurred_[i] * 2) * (1 - maskAlpha_[i] * cutOut) * color.a;
            uint8_t* p = row + x * 4;
            p[0] = r, p[1] = g, p[2] = b, p[3] = engine::ColorByte(glow);
        }
    }
    SDL_UnlockSurface(s);
    glow_->MarkDirty();
}

void OutlineFilter::LateUpdate() {
    area_.reset();
    if (!camera_ || !camera_->isActiveAndEnabled() || outlineLayer == 0) return;
    // Scales the width with the screen so the outline keeps its proportion: a width of 4 on a
    // height of 960 gives an offset of 2, hence a blur radius of 6.
    float offset = width * (camera_->pixelRect().height / kReferenceHeight);
    std::optional<engine::Rect> area = Area(offset * kBlurTaps);
    if (!area) return;
    DrawMask(*area);
    int w = static_cast<int>(area->width), h = static_cast<int>(area->height);
    if (maskAlpha_.size() != static_cast<size_t>(w) * h) return;
    Blur(w, h, offset);
    Halo(w, h);
    area_ = area;
}

void OutlineFilter::Draw(engine::RenderContext& ctx) {
    if (!area_ || !glow_) return;
    // The texture already carries the outline colour and its alpha, so it is drawn with plain
    // white.
    ctx.drawList.AddRect(*area_, engine::Color::White(), glow_.get());
}

RADISH_COMPONENT(OutlineFilter, engine::Component) {
    t.Field("color", &OutlineFilter::color)
        .Field("width", &OutlineFilter::width)
        .Field("cutOut", &OutlineFilter::cutOut)
        .Field("outlineLayer", &OutlineFilter::outlineLayer);
}
