/*
 * Checks the vector helpers against results worked out by hand, against the engine's quaternions
 * and against bounds on random draws. The cases pin down conventions that callers depend on: how
 * halves round, which way a positive angle turns, whether limits are inclusive and whether Min and
 * Max compare lengths or components.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "util/Vector2Extensions.h"
#include "util/Vector3Extensions.h"

namespace {

using engine::Vector2;
using engine::Vector3;

void ExpectNear(Vector3 a, Vector3 b, const char* what) {
    EXPECT_NEAR(a.x, b.x, 1e-5) << what;
    EXPECT_NEAR(a.y, b.y, 1e-5) << what;
    EXPECT_NEAR(a.z, b.z, 1e-5) << what;
}

TEST(VectorHelpers, RoundHalvesToEven) {
    // Rounding halves away from zero would give (3, 4, -3) here.
    EXPECT_EQ(Vector3Extensions::Round({2.5f, 3.5f, -2.5f}), Vector3(2, 4, -2));
    // The second argument is added before rounding: 2.5, 3.5 and about -0.5 become 2, 4 and 0.
    EXPECT_EQ(Vector3Extensions::Round({2.0f, 3.0f, 0.4f}, {0.5f, 0.5f, -0.9f}), Vector3(2, 4, -0));
    EXPECT_EQ(Vector2Extensions::Round({0.5f, 1.5f}), Vector2(0, 2));
    EXPECT_EQ(Vector3Extensions::FixIfNaN({NAN, 1, NAN}), Vector3(0, 1, 0));
}

TEST(VectorHelpers, AnglesAndRotations) {
    ExpectNear(Vector2Extensions::RotateDeg({1, 0}, 90), {0, 1, 0}, "counter-clockwise");
    EXPECT_NEAR(Vector2Extensions::TargetAngle({0, 1}, {1, 0}), 90, 1e-4) << "clockwise target is positive";
    // The target's length of 2 must not affect the angle.
    EXPECT_NEAR(Vector2Extensions::TargetAngle({0, 1}, {-2, 0}), -90, 1e-4);
    EXPECT_NEAR(Vector2Extensions::ForwardToTargetPositionAngle({1, 1}, {0, 1}, {2, 1}), 90, 1e-4);
    // Heights 5 and -3 are dropped, leaving an offset of (1, 0) in x and z, a quarter turn from
    // forward.
    EXPECT_NEAR(Vector3Extensions::ForwardToTargetPositionAngle({0, 5, 0}, {0, 0, 1}, {1, -3, 0}), 90, 1e-4)
        << "x and z only";
    EXPECT_FLOAT_EQ(Vector2Extensions::Cross({1, 0}, {0, 1}), 1);
    // z, then x, then y: the same order as the engine's Euler rotations.
    for (Vector3 euler : {Vector3{90, 0, 90}, Vector3{30, 45, 60}, Vector3{-20, 170, 5}}) {
        Vector3 v{1, 2, 3};
        // For (90, 0, 90), z first takes (1, 2, 3) to (-2, 1, 3) and x then to (-2, -3, 1); x
        // before z would end at (3, 1, 2).
        ExpectNear(Vector3Extensions::Rotate(v, euler), engine::Quaternion::Euler(euler) * v, "Rotate");
    }
    TimeSeededRandom g(5);
    for (int i = 0; i < 100; ++i) {
        Vector2 r = Vector2Extensions::RandomRotateDeg({1, 0}, 30, g);
        EXPECT_LE(std::fabs(std::atan2(r.y, r.x) * engine::kRad2Deg), 30.0001f);
        Vector3 c = Vector3Extensions::RandomInsideCone({0, 0, 1}, {0, 1, 0}, {0, 0, 1}, 20, g);
        // For a unit vector, z is the cosine of its angle to the z axis. Rounding can push it just
        // past 1, where acos gives NaN, hence the clamp.
        EXPECT_LE(std::acos(std::clamp(c.z, -1.0f, 1.0f)) * engine::kRad2Deg, 20.01f) << "inside the cone";
    }
}

TEST(VectorHelpers, NearChecksAndLengths) {
    // The distance is exactly 5 (a 3-4-5 triangle), so this and the two-limit form below show that
    // both limits count as near.
    EXPECT_TRUE(Vector3Extensions::NearCheck({0, 0, 0}, {3, 4, 0}, 5));
    EXPECT_FALSE(Vector3Extensions::NearCheck({0, 0, 0}, {3, 4, 0}, 4.99f));
    EXPECT_TRUE(Vector3Extensions::NearCheck({0, 0, 0}, {3, 4, 0}, 5, 6));
    EXPECT_FALSE(Vector3Extensions::NearCheck({0, 0, 0}, {3, 4, 0}, 5.01f, 6));
    EXPECT_TRUE(Vector3Extensions::NearCheckX({0, 0, 0}, {1, 100, 0}, 1));
    // The shorter vector is returned whole; a minimum by component would be (0, 0, 0).
    EXPECT_EQ(Vector3Extensions::Min({3, 0, 0}, {0, 2, 0}), Vector3(0, 2, 0));
    EXPECT_EQ(Vector3Extensions::Max({3, 0, 0}, {0, 2, 0}), Vector3(3, 0, 0));
    EXPECT_NEAR(Vector3Extensions::upleft.Magnitude(), 1.2033f, 1e-4);
}

}  // namespace
