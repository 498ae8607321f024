/*
 * Builds a sprite's mesh as one quad or nine slices, optionally cut down to a fill amount.
 * PopulateMesh settles the rectangle and texture coordinates, AddPicture lays out the whole
 * picture, and ImageGeometry::Filled cuts it for filled images. Borders come in sprite pixels and
 * are converted twice: to canvas units for positions and to texture fractions for coordinates.
 */
#include "engine/ui/Image.h"

#include "engine/core/Registry.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {

// The sprite's texture rectangle with the origin at the bottom-left.
static Rect SpriteUV(const Sprite* s) {
    if (!s) return {0, 0, 1, 1};
    Rect t = s->uvRect();
    // uvRect measures y from the top: y 0.25 with height 0.25 becomes 1 - 0.25 - 0.25 = 0.5.
    return {t.x, 1 - t.y - t.height, t.width, t.height};
}

static float UnitsPerSpritePixel(const Sprite& s, const Canvas* canvas, float multiplier) {
    float ref = canvas ? canvas->referencePixelsPerUnit : 100;
    // A sprite of 200 pixels per unit on a canvas with reference 100 has density 2, so one pixel
    // covers 0.5 units.
    float density = s.pixelsPerUnit() / ref * (multiplier > 0 ? multiplier : 1);
    return density > 0 ? 1 / density : 1;
}

Vector2 Image::NativeSize() const {
    if (!sprite) return {};
    float k = UnitsPerSpritePixel(*sprite, canvas(), 1);
    return {sprite->rect().width * k, sprite->rect().height * k};
}

void Image::SetNativeSize() {
    RectTransform* rt = rectTransform();
    if (!rt || !sprite) return;
    // Brings the anchors together in one point, so that the size delta below is the full size.
    rt->SetAnchorMax(rt->anchorMin());
    rt->SetSizeDelta(NativeSize());
}

void Image::AddPicture(UIMesh& mesh, Rect r, Rect uv) const {
    const float* px = sprite ? sprite->border() : nullptr;
    bool sliced = type != ImageType::Simple && px && (px[0] > 0 || px[1] > 0 || px[2] > 0 || px[3] > 0);
    if (!sliced) {
        mesh.AddQuad(r, uv, color);
        return;
    }
    float k = UnitsPerSpritePixel(*sprite, canvas(), pixelsPerUnitMultiplier);
    Borders units{px[0] * k, px[1] * k, px[2] * k, px[3] * k};
    Rect sr = sprite->rect();
    // Texture fraction per sprite pixel: 64 pixels spanning 0.25 of the texture turn a 16 pixel
    // border into 0.0625.
    float ux = sr.width > 0 ? uv.width / sr.width : 0, uy = sr.height > 0 ? uv.height / sr.height : 0;
    Borders uvb{px[0] * ux, px[1] * uy, px[2] * ux, px[3] * uy};
    ImageGeometry::Sliced(mesh, r, uv, units, uvb, fillCenter, color);
}

void Image::PopulateMesh(UIMesh& mesh) {
    RectTransform* rt = rectTransform();
    if (!rt) return;
    Rect r = rt->rect();
    Rect uv = SpriteUV(sprite.get());
    // Sliced and tiled images ignore preserveAspect and fill the rectangle.
    bool fitted = (type == ImageType::Simple || type == ImageType::Filled) && preserveAspect && sprite;
    if (fitted)
        r = ImageGeometry::PreserveAspect(r, {sprite->rect().width, sprite->rect().height}, rt->pivot());
    if (type != ImageType::Filled) return AddPicture(mesh, r, uv);
    // Filled cuts finished triangles, so the picture is built in a mesh of its own first. It gets
    // the fitted rectangle, so fillAmount measures the visible picture and not the empty margins.
    UIMesh whole;
    AddPicture(whole, r, uv);
    ImageGeometry::Filled(mesh, whole, r, fillMethod, fillOrigin, fillAmount, fillClockwise);
}

}  // namespace engine

RADISH_ENUM(engine::ImageType, "Simple", "Sliced", "Tiled", "Filled");
RADISH_ENUM(engine::FillMethod, "Horizontal", "Vertical", "Radial90", "Radial180", "Radial360");

namespace engine {
RADISH_COMPONENT(Image, Graphic) {
    t.Field("sprite", &Image::sprite)
        .Field("imageType", &Image::type)  // "type" names the component in content
        .Field("preserveAspect", &Image::preserveAspect)
        .Field("fillCenter", &Image::fillCenter)
        .Field("fillMethod", &Image::fillMethod)
        .Field("fillAmount", &Image::fillAmount)
        .Field("fillClockwise", &Image::fillClockwise)
        .Field("fillOrigin", &Image::fillOrigin)
        .Field("pixelsPerUnitMultiplier", &Image::pixelsPerUnitMultiplier);
}
}  // namespace engine
