/*
 * Caches a shape's triangles and rebuilds them when a key made from their inputs differs from the
 * one last built. Readers call geometry(), which does the rebuild itself, so setters need not
 * notify anyone.
 */
#include "engine/render/SpriteShapeController.h"

#include "engine/core/Registry.h"

namespace engine {

// Sprites enter the key by address, so a change inside the same sprite object goes unnoticed until
// RefreshSpriteShape is called.
SpriteShapeController::Key SpriteShapeController::CurrentKey() const {
    return {spline.revision(), splineDetail, edgeSprite.get(), fillInterior, fillSprite.get()};
}

const ShapeGeometry& SpriteShapeController::geometry() const {
    Key key = CurrentKey();
    if (built_ && key == builtKey_) return geometry_;
    ShapeBuildSettings s;
    s.splineDetail = splineDetail;
    // Without an edge sprite the tile length stays 0, which builds an untiled band.
    if (edgeSprite) {
        s.tileLength = edgeSprite->size().x;
        s.edgeUv = edgeSprite->uvRect();
    }
    s.fillInterior = fillInterior;
    if (fillSprite) s.fillUv = fillSprite->uvRect();
    geometry_ = BuildShapeGeometry(spline, s);
    builtKey_ = key;
    built_ = true;
    ++builds_;
    return geometry_;
}

RADISH_COMPONENT(SpriteShapeController, Component) {
    t.Field("spline", &SpriteShapeController::spline)
        .Field("splineDetail", &SpriteShapeController::splineDetail)
        .Field("edgeSprite", &SpriteShapeController::edgeSprite)
        .Field("fillInterior", &SpriteShapeController::fillInterior)
        .Field("fillSprite", &SpriteShapeController::fillSprite)
        .Method("RefreshSpriteShape", &SpriteShapeController::RefreshSpriteShape);
}

}  // namespace engine
