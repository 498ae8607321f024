#pragma once
// Physics queries and settings of the current world, named as game code expects them.
//
// Ray casts report at most one hit per collider (its nearest), sorted by distance. With
// queriesHitTriggers (default true) triggers are hit too. With queriesStartInColliders (default
// true) a collider that contains the ray's origin is hit at the origin, distance 0, with the
// normal facing back along the ray. An infinite distance reaches past everything in the world;
// `fraction` is then measured against the length actually cast, so prefer `distance`.
// Layer masks select layers by bit (1 << layer); the default skips "Ignore Raycast".
#include <limits>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {

class Collider2D;
class Rigidbody2D;
class Transform;

struct RaycastHit2D {
    Vector2 point;
    Vector2 normal;
    float distance = 0;
    float fraction = 0;
    Ref<Collider2D> collider;
    Ref<Rigidbody2D> rigidbody;
    Ref<Transform> transform;
    explicit operator bool() const { return static_cast<bool>(collider); }
};

class Physics2D {
public:
    static constexpr int IgnoreRaycastLayer = 1 << 2;
    static constexpr int DefaultRaycastLayers = ~IgnoreRaycastLayer;
    static constexpr int AllLayers = ~0;
    static constexpr float Infinity = std::numeric_limits<float>::infinity();

    static Vector2 gravity();
    static void SetGravity(Vector2 g);
    static bool queriesHitTriggers();
    static void SetQueriesHitTriggers(bool value);
    static bool queriesStartInColliders();
    static void SetQueriesStartInColliders(bool value);
    static bool autoSyncTransforms();
    static void SetAutoSyncTransforms(bool value);
    static void SyncTransforms();

    static void IgnoreLayerCollision(int layer1, int layer2, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layer1, int layer2);
    static int GetLayerCollisionMask(int layer);

    static RaycastHit2D Raycast(Vector2 origin, Vector2 direction, float distance = Infinity,
                                int layerMask = DefaultRaycastLayers);
    static std::vector<RaycastHit2D> RaycastAll(Vector2 origin, Vector2 direction, float distance = Infinity,
                                                int layerMask = DefaultRaycastLayers);
    // The first hit on the segment from `start` to `end`.
    static RaycastHit2D Linecast(Vector2 start, Vector2 end, int layerMask = DefaultRaycastLayers);
    static std::vector<RaycastHit2D> LinecastAll(Vector2 start, Vector2 end,
                                                 int layerMask = DefaultRaycastLayers);
    // The oldest collider containing the point (overlapping the circle or box), or null.
    static Collider2D* OverlapPoint(Vector2 point, int layerMask = DefaultRaycastLayers);
    static std::vector<Collider2D*> OverlapPointAll(Vector2 point, int layerMask = DefaultRaycastLayers);
    static Collider2D* OverlapCircle(Vector2 center, float radius, int layerMask = DefaultRaycastLayers);
    static std::vector<Collider2D*> OverlapCircleAll(Vector2 center, float radius,
                                                     int layerMask = DefaultRaycastLayers);
    // A box of `size` centred on `point`, turned by `angle` degrees.
    static Collider2D* OverlapBox(Vector2 point, Vector2 size, float angle,
                                  int layerMask = DefaultRaycastLayers);
    static std::vector<Collider2D*> OverlapBoxAll(Vector2 point, Vector2 size, float angle,
                                                  int layerMask = DefaultRaycastLayers);
    static Vector2 ClosestPoint(Vector2 position, const Collider2D* collider);
};

}  // namespace engine
