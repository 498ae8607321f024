#pragma once
// A sprite on a rectangle: simple (stretched, or fitted with preserveAspect), sliced (nine
// parts from the sprite's border, so corners keep their size), or filled (a part shown by
// fillAmount, across, up, or turning about a hub: the whole picture, nine-sliced when the
// sprite has a border, cut at the amount). Without a sprite it is a flat rectangle.
// Tiled draws as sliced. Hits test the whole rectangle, whatever part is filled.
#include <memory>

#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ImageGeometry.h"

namespace engine {

class Image : public Graphic {
public:
    std::shared_ptr<Sprite> sprite;
    ImageType type = ImageType::Simple;
    bool preserveAspect = false;
    bool fillCenter = true;
    FillMethod fillMethod = FillMethod::Radial360;
    float fillAmount = 1;
    bool fillClockwise = true;
    int fillOrigin = 0;
    float pixelsPerUnitMultiplier = 1;

    void PopulateMesh(UIMesh& mesh) override;
    const Texture* mainTexture() const override { return sprite ? sprite->texture().get() : nullptr; }
    // The sprite's size in canvas units (its pixels at the canvas's reference density).
    Vector2 NativeSize() const;
    void SetNativeSize();

private:
    // The whole picture on `r`: nine-sliced for sliced, tiled and filled images of a sprite
    // with a border, else one quad.
    void AddPicture(UIMesh& mesh, Rect r, Rect uv) const;
};

}  // namespace engine
