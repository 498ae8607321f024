#pragma once
// The shape half of a sprite shape: the spline and how it becomes triangles. A
// SpriteShapeRenderer on the same object draws it. The geometry is rebuilt on demand, only
// when the spline or one of the settings below changed since the last build.
//
//   auto* shape = go->AddComponent<SpriteShapeController>();
//   shape->spline.InsertPointAt(0, {0, 0, 0});
//   shape->spline.InsertPointAt(1, {0, 4, 0});
//   shape->spline.SetHeight(1, 0.5f);  // the band narrows towards the top
//   go->AddComponent<SpriteShapeRenderer>()->color = Color::FromBytes(0xF2, 0xB1, 0x3A);
//
// In content: {"spline": {"isOpenEnded": false, "points": [{"position": [0, 0],
//   "rightTangent": [0.5, 0], "height": 0.3, "tangentMode": "Continuous"}, ...]},
//   "edgeSprite": {"asset": "Gimmicks/Honey"}, "fillInterior": true}
#include <memory>

#include "engine/core/Component.h"
#include "engine/render/Spline.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteShapeGeometry.h"

namespace engine {

class SpriteShapeController : public Component {
public:
    Spline spline;
    int splineDetail = 16;  // straight pieces per curved segment
    // Tiled along the band at its own width in units (stretched across the band's height);
    // null draws the band in flat colour.
    std::shared_ptr<Sprite> edgeSprite;
    // A closed spline's inside, in the renderer's fill colour, textured by fillSprite if set.
    bool fillInterior = false;
    std::shared_ptr<Sprite> fillSprite;

    // The current triangles in the object's local space (rebuilt here when out of date).
    const ShapeGeometry& geometry() const;
    // How many times the geometry was built (for tests and the inspector).
    int geometryBuilds() const { return builds_; }
    // Rebuilds at the next use even when nothing seems changed (after editing sprite art).
    void RefreshSpriteShape() { built_ = false; }

private:
    struct Key {
        uint64_t revision = 0;
        int detail = 0;
        const Sprite* edge = nullptr;
        bool fill = false;
        const Sprite* fillArt = nullptr;
        bool operator==(const Key&) const = default;
    };
    Key CurrentKey() const;

    mutable ShapeGeometry geometry_;
    mutable Key builtKey_;
    mutable bool built_ = false;
    mutable int builds_ = 0;
};

}  // namespace engine
