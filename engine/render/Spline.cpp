/*
 * Holds the editing side of a spline: an ordered list of points, an open-ended flag and a revision
 * stamp. Each setter changes the data and then calls Touch, which takes a fresh stamp, so
 * comparing stamps tells whether a spline has changed. An index that is out of range throws before
 * anything is modified, leaving the stamp as it was.
 */
#include "engine/render/Spline.h"

#include <atomic>
#include <stdexcept>
#include <string>

#include "engine/core/Registry.h"

namespace engine {
namespace {
// Stamps are unique across every spline of the run, so two splines share a stamp only when
// one is a copy of the other's state.
std::atomic<uint64_t> gNextRevision{1};

std::string Where(int index, size_t count) {
    return "spline point " + std::to_string(index) + " (the spline has " + std::to_string(count) + ")";
}
}  // namespace

// The counter is atomic, so splines edited on different threads still get different stamps.
void Spline::Touch() { revision_ = gNextRevision++; }

const SplinePoint& Spline::At(int index) const {
    if (index < 0 || static_cast<size_t>(index) >= points_.size())
        throw std::out_of_range(Where(index, points_.size()));
    return points_[static_cast<size_t>(index)];
}

SplinePoint& Spline::At(int index) {
    return const_cast<SplinePoint&>(static_cast<const Spline&>(*this).At(index));
}

// An index equal to the size appends: with 3 points, 0 to 3 are accepted and 4 throws.
void Spline::InsertPointAt(int index, Vector3 position) {
    if (index < 0 || static_cast<size_t>(index) > points_.size())
        throw std::out_of_range("cannot insert " + Where(index, points_.size()));
    SplinePoint p;
    p.position = position;
    points_.insert(points_.begin() + index, p);
    Touch();
}

void Spline::RemovePointAt(int index) {
    // Called only for its range check, since erasing outside the vector is undefined.
    At(index);
    points_.erase(points_.begin() + index);
    Touch();
}

void Spline::Clear() {
    points_.clear();
    Touch();
}

void Spline::SetPosition(int index, Vector3 position) {
    At(index).position = position;
    Touch();
}

void Spline::SetLeftTangent(int index, Vector3 tangent) {
    SplinePoint& p = At(index);
    p.leftTangent = tangent;
    // A continuous point keeps its tangents opposite: a left tangent of (1, 2, 0) makes the right
    // one (-1, -2, 0). In the other modes the right tangent is left alone.
    if (p.mode == ShapeTangentMode::Continuous) p.rightTangent = tangent * -1.0f;
    Touch();
}

void Spline::SetRightTangent(int index, Vector3 tangent) {
    SplinePoint& p = At(index);
    p.rightTangent = tangent;
    if (p.mode == ShapeTangentMode::Continuous) p.leftTangent = tangent * -1.0f;
    Touch();
}

void Spline::SetHeight(int index, float height) {
    At(index).height = height;
    Touch();
}

void Spline::SetTangentMode(int index, ShapeTangentMode mode) {
    // Stored tangents stay as they are; mirroring happens only when a tangent is set.
    At(index).mode = mode;
    Touch();
}

void Spline::SetOpenEnded(bool open) {
    openEnded_ = open;
    Touch();
}

void Spline::SetPoints(std::vector<SplinePoint> points) {
    points_ = std::move(points);
    Touch();
}

}  // namespace engine

RADISH_ENUM(engine::ShapeTangentMode, "Linear", "Continuous", "Broken");

namespace engine {

RADISH_STRUCT(SplinePoint) {
    t.Field("position", &SplinePoint::position)
        .Field("leftTangent", &SplinePoint::leftTangent)
        .Field("rightTangent", &SplinePoint::rightTangent)
        .Field("height", &SplinePoint::height)
        .Field("tangentMode", &SplinePoint::mode);
}

RADISH_STRUCT(Spline) {
    // Bound to the setters rather than to the fields, so a write through them also renews the
    // revision.
    t.Property<bool>("isOpenEnded", &Spline::isOpenEnded, &Spline::SetOpenEnded)
        .Property<std::vector<SplinePoint>>("points", &Spline::points, &Spline::SetPoints);
}

}  // namespace engine
