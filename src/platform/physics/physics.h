#pragma once
// The physics world's global settings and queries: gravity, the layer collision matrix, ignored
// collider pairs, ray and sphere casts. The world steps once per fixed step in the player loop.
#include <cstdint>
#include <span>
#include <vector>

#include "platform/camera/ray.h"
#include "platform/physics/raycast_hit.h"

namespace engine {

class Collider;

// Whether a query reports trigger colliders.
enum class QueryTriggerInteraction { UseGlobal, Ignore, Collide };

class Physics {
 public:
  static constexpr int IgnoreRaycastLayer = 2;
  static constexpr int AllLayers = -1;
  static constexpr int DefaultRaycastLayers = ~(1 << IgnoreRaycastLayer);
  static constexpr float Infinity = 1e30f;

  static Vector3 gravity();
  static void SetGravity(Vector3 gravity);
  // Global answer for QueryTriggerInteraction::UseGlobal (true by default).
  static inline bool queriesHitTriggers = true;

  // Nearest hit along the ray within maxDistance; colliders the origin starts inside are not hit.
  static bool Raycast(Vector3 origin, Vector3 direction, RaycastHit* hit = nullptr,
                      float maxDistance = Infinity, int layerMask = DefaultRaycastLayers,
                      QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  static bool Raycast(const Ray& ray, RaycastHit* hit = nullptr, float maxDistance = Infinity,
                      int layerMask = DefaultRaycastLayers,
                      QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  // Every hit along the ray, nearest first.
  static std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance = Infinity,
                                            int layerMask = DefaultRaycastLayers,
                                            QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  // The nearest hits into `results` (nearest first); returns how many were written.
  static int RaycastNonAlloc(const Ray& ray, std::span<RaycastHit> results, float maxDistance = Infinity,
                             int layerMask = DefaultRaycastLayers,
                             QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  // A sphere of `radius` swept along the direction; the nearest collider it touches.
  static bool SphereCast(Vector3 origin, float radius, Vector3 direction, RaycastHit* hit = nullptr,
                         float maxDistance = Infinity, int layerMask = DefaultRaycastLayers,
                         QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  static int SphereCastNonAlloc(Vector3 origin, float radius, Vector3 direction, std::span<RaycastHit> results,
                                float maxDistance = Infinity, int layerMask = DefaultRaycastLayers,
                                QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

  // The pair no longer collides or triggers (both must be live colliders).
  static void IgnoreCollision(Collider* a, Collider* b, bool ignore = true);
  static bool GetIgnoreCollision(const Collider* a, const Collider* b);
  // The layer collision matrix; every pair collides by default.
  static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
  static bool GetIgnoreLayerCollision(int layerA, int layerB);

  // Steps the world by `step` seconds: syncs moved transforms, simulates, writes bodies back and
  // delivers trigger and collision callbacks. The player loop calls it with Time::fixedDeltaTime.
  static void Simulate(float step);
  // Hooks the world into the player loop's physics phase (done by the first collider or body).
  static void Install();
  // A number that moves on whenever what ray and sphere casts can return may have changed (steps,
  // syncs, colliders and bodies added, removed or changed, layers): equal numbers, equal answers.
  static uint64_t QueryRevision();
  // Whether any collider in the world is on one of the layers (a cast that needs one can be skipped).
  static bool AnyColliderOn(int layerMask);
  // Pushes moved transforms into the world now (queries otherwise see poses as of the last step).
  static void SyncTransforms();
  // Default gravity, layer matrix and trigger setting (tests and fresh runs).
  static void Reset();
};

}  // namespace engine
