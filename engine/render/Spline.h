#pragma once
// The spline of a sprite shape: points in the shape's local space, each with a left and a
// right tangent (Bezier handles, relative to the point), a height (the width of the shape's
// band at the point, in local units) and a tangent mode. A segment runs from each point to
// the next; a closed spline (isOpenEnded false) also joins the last point to the first.
//
// Tangent modes: Linear ignores the point's tangents (the segments meet it straight);
// Continuous keeps the two tangents opposite (setting one sets the other to its negative);
// Broken keeps them independent.
//
// Every change stamps a new revision, so a shape rebuilds its geometry only when its spline
// changed (a copied spline keeps the stamp of the state it copies).
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

enum class ShapeTangentMode { Linear, Continuous, Broken };

struct SplinePoint {
    Vector3 position;
    Vector3 leftTangent, rightTangent;
    float height = 1;
    ShapeTangentMode mode = ShapeTangentMode::Linear;
    bool operator==(const SplinePoint&) const = default;
};

class Spline {
public:
    int GetPointCount() const { return static_cast<int>(points_.size()); }
    // Inserts a point at `index` (0..count). Throws std::out_of_range naming the index otherwise.
    void InsertPointAt(int index, Vector3 position);
    void RemovePointAt(int index);
    void Clear();

    Vector3 GetPosition(int index) const { return At(index).position; }
    void SetPosition(int index, Vector3 position);
    Vector3 GetLeftTangent(int index) const { return At(index).leftTangent; }
    void SetLeftTangent(int index, Vector3 tangent);
    Vector3 GetRightTangent(int index) const { return At(index).rightTangent; }
    void SetRightTangent(int index, Vector3 tangent);
    float GetHeight(int index) const { return At(index).height; }
    void SetHeight(int index, float height);
    ShapeTangentMode GetTangentMode(int index) const { return At(index).mode; }
    void SetTangentMode(int index, ShapeTangentMode mode);

    bool isOpenEnded() const { return openEnded_; }
    void SetOpenEnded(bool open);

    const std::vector<SplinePoint>& points() const { return points_; }
    void SetPoints(std::vector<SplinePoint> points);

    uint64_t revision() const { return revision_; }

private:
    const SplinePoint& At(int index) const;
    SplinePoint& At(int index);
    void Touch();

    std::vector<SplinePoint> points_;
    bool openEnded_ = true;
    uint64_t revision_ = 0;
};

}  // namespace engine
