#pragma once
// A surface band along the radish edge (honey, speed-up or slip). At start its sprite shape,
// authored as a straight spline of two points (bottom, top), is bent onto the edge: both ends
// move to the edge, points are inserted every `shapePointSpace` units between them, and every
// tangent runs along the edge. While the climber is inside its trigger area she carries its
// girlState.
#include "engine/core/Object.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteShapeController.h"
#include "game/climb/GimmickParent.h"
#include "game/climb/StageTypes.h"

class GimmickSurfaceEffect : public GimmickParent {
public:
    GirlState girlState = GirlState::Default;  // applied to the climber while she is inside
    float shapePointSpace = 1;                 // world units between the shape's points
    engine::Ref<engine::SpriteShapeController> spriteShapeController;

    // Bends the shape onto the edge the block placement handed over (Initialize).
    void FitShapeToEdge();

    void Start() override { FitShapeToEdge(); }
    void OnTriggerEnter2D(engine::Collider2D* other) override;
    void OnTriggerExit2D(engine::Collider2D* other) override;
};
