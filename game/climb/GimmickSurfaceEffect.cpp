/*
 * Turns a two-point spline into a curve that follows an edge supplied as a function of height, and
 * passes a surface state to the climber on trigger contact. The bending needs the edge function to
 * be in place first; it samples the function at both ends, then at the inserted heights between
 * them. Entering and leaving the trigger form a pair, since the climber counts the surfaces she is
 * on.
 */
#include "game/climb/GimmickSurfaceEffect.h"

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "game/climb/GimmickGirlContact.h"

namespace {

constexpr float kDegToRad = 3.14159265358979f / 180;

// The up direction turned counter-clockwise by `degrees`: along an edge of that angle.
engine::Vector3 UpRotated(float degrees) {
    float r = degrees * kDegToRad;
    return {-std::sin(r), std::cos(r), 0};
}

}  // namespace

void GimmickSurfaceEffect::FitShapeToEdge() {
    std::string where = "GimmickSurfaceEffect on '" + gameObject()->Path() + "'";
    if (!spriteShapeController || !findAdsorptionPositionAndAngleFunc) {
        engine::Log::Error(where +
                           " needs a spriteShapeController and the radish edge; its shape stays straight");
        return;
    }
    engine::Spline& spline = spriteShapeController->spline;
    // Written as a negated comparison so that a NaN spacing is refused as well as zero and below.
    if (spline.GetPointCount() != 2 || !(shapePointSpace > 0)) {
        engine::Log::Error(where + " needs a spline of two points and a shapePointSpace above 0 (it has " +
                           std::to_string(spline.GetPointCount()) + " points, shapePointSpace " +
                           std::to_string(shapePointSpace) + "); its shape stays straight");
        return;
    }
    // Shape heights are added straight to this world position, which holds for an object that is
    // neither rotated nor scaled.
    engine::Vector3 origin = transform()->position();
    float tangentLength = shapePointSpace * 0.25f;
    // The edge at a height in the shape's coordinates: the point's x there, and the tangent
    // along the edge (upwards).
    auto edgeAt = [&](float y, float& x, engine::Vector3& along) {
        AdsorptionResult edge = findAdsorptionPositionAndAngleFunc(origin.y + y);
        x = edge.x - origin.x;
        along = UpRotated(edge.angle) * tangentLength;
    };

    // Both ends are read before anything is inserted, because the first insertion at index 1
    // pushes the top end to index 2.
    float y0 = spline.GetPosition(0).y, y1 = spline.GetPosition(1).y;
    float h0 = spline.GetHeight(0), h1 = spline.GetHeight(1);
    float x;
    engine::Vector3 along;

    edgeAt(y0, x, along);
    spline.SetPosition(0, {x, y0, spline.GetPosition(0).z});
    spline.SetRightTangent(0, along);

    edgeAt(y1, x, along);
    spline.SetPosition(1, {x, y1, spline.GetPosition(1).z});
    spline.SetLeftTangent(1, -along);

    // Truncation keeps the gaps at shapePointSpace or wider: heights 0 to 2.5 with a spacing of 1
    // give n = 2 and one point at 1.25, while less than two spacings gives no inner point.
    int n = static_cast<int>((y1 - y0) / shapePointSpace);
    for (int k = 1; k < n; ++k) {
        float f = static_cast<float>(k) / static_cast<float>(n);
        float y = y0 + (y1 - y0) * f;
        edgeAt(y, x, along);
        spline.InsertPointAt(k, {x, y, 0});
        spline.SetTangentMode(k, engine::ShapeTangentMode::Continuous);
        spline.SetLeftTangent(k, -along);
        spline.SetRightTangent(k, along);
        // The band's width runs evenly from the bottom end's to the top end's.
        spline.SetHeight(k, h0 + (h1 - h0) * f);
    }
}

// girlState must not be Default here, because the climber counts down on Default and an entry has
// to count up.
void GimmickSurfaceEffect::OnTriggerEnter2D(engine::Collider2D* other) {
    if (Girl* girl = GirlOf(other)) girl->ChangeGirlState(girlState);
}

void GimmickSurfaceEffect::OnTriggerExit2D(engine::Collider2D* other) {
    if (Girl* girl = GirlOf(other)) girl->ChangeGirlState(GirlState::Default);
}

RADISH_COMPONENT(GimmickSurfaceEffect, GimmickParent) {
    t.Field("girlState", &GimmickSurfaceEffect::girlState)
        .Field("shapePointSpace", &GimmickSurfaceEffect::shapePointSpace)
        .Field("spriteShapeController", &GimmickSurfaceEffect::spriteShapeController);
}
