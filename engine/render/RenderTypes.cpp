/*
 * Builds and inverts 2D affine transforms.
 */
#include "engine/render/RenderTypes.h"

namespace engine {

Affine2D Affine2D::Rotate(float degrees) {
    float r = degrees * kDeg2Rad, c = std::cos(r), s = std::sin(r);
    return {c, s, -s, c, 0, 0};
}

Affine2D Affine2D::TRS(Vector2 p, float degrees, Vector2 s) {
    // The rightmost factor acts first: scale, then rotation, then translation.
    return Translate(p) * Rotate(degrees) * Scale(s);
}

Affine2D Affine2D::Inverse() const {
    float det = a * d - b * c;
    // A zero scale on either axis gives det 0, which has no inverse to divide out.
    if (std::fabs(det) < 1e-12f) return Identity();
    float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
    return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
}

}  // namespace engine
