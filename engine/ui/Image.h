#pragma once
// A sprite on a rectangle: simple (stretched, or fitted with preserveAspect), sliced (nine
// parts from the sprite's border, so corners keep their size), or filled (a part shown by
// fillAmount, across, up, or turning about a hub). Without a sprite it is a flat rectangle.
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
};

}  // namespace engine
