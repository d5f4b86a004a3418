#pragma once
// Internal to the physics facility: the Bullet world behind Physics, Rigidbody and the colliders.
// Only platform/physics sources include this header (it exposes Bullet).
#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <set>
#include <span>
#include <utility>
#include <vector>

#include "platform/physics/collider.h"
#include "platform/physics/collision.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"
#include "platform/scene/object.h"

namespace engine {

// What a Bullet object's user pointer holds, by its user index.
inline constexpr int ColliderTag = 1;  // a ColliderProxy (an object of its own)
inline constexpr int BodyTag = 2;      // a BodyProxy

// A transform's world pose as physics reads it: composed along the hierarchy (Transform::composedPosition).
struct Pose {
  Vector3 position;
  Quaternion rotation;
  Vector3 scale = Vector3::one();
  bool operator==(const Pose&) const = default;
};

// One collider in the world: either a child of its body's compound shape or an object of its own
// (static colliders and triggers, which follow their transform).
struct ColliderProxy {
  Collider* collider = nullptr;
  uint64_t key = 0;                  // packed ObjectId, stable for pair bookkeeping
  Rigidbody* attached = nullptr;     // the body it moves with, or null when static
  BodyProxy* compoundOwner = nullptr;  // set when the shape is part of that body's shape
  int childIndex = -1;
  btTransform local;                 // pose within the body (compound children)
  bool trigger = false;
  int layer = 0;
  Pose pose;                         // last pose pushed to Bullet
  uint64_t poseVersion = 0;          // the transform's world version `pose` was read at (0: never read)
  std::unique_ptr<btConvexShape> shape;
  std::unique_ptr<btCollisionObject> object;  // own object (not a compound child)
  float thickness = 0.0f;            // smallest extent; moves beyond half of it are swept
  btTransform sweepFrom;             // own objects: pose before this step's sync
  bool swept = false;
  bool awake = false;                // own object kept awake for the next step (moved, refiltered or new)
};

// One rigidbody in the world.
struct BodyProxy {
  Rigidbody* rigidbody = nullptr;
  std::unique_ptr<btRigidBody> body;
  std::unique_ptr<btCompoundShape> compound;  // only when one centred shape will not do
  btEmptyShape empty;
  std::vector<ColliderProxy*> children;   // compound children, in child-index order
  std::vector<ColliderProxy*> triggers;   // trigger colliders that move with this body
  bool inWorld = false;
  Pose written;                 // the transform pose last read or written by the world
  uint64_t writtenVersion = 0;  // the transform's world version at that time (0: never read)
  btTransform previousStep;     // for interpolation and kinematic sweeps
  btTransform currentStep;
  Vector3 velocityBeforeStep;
  bool hasMovePosition = false, hasMoveRotation = false;
  Vector3 movePosition;
  Quaternion moveRotation;
  bool swept = false;
  int stillSteps = 0;           // kinematic: steps since its transform last moved
};

class PhysicsWorld {
 public:
  static PhysicsWorld& Get();

  void AddCollider(Collider* collider);
  void RemoveCollider(Collider* collider);
  // The collider's shape, centre or trigger flag changed.
  void ColliderChanged(Collider* collider);
  // The collider's object (or an ancestor) has a new parent: it may ride on another body now.
  void ColliderReparented(Collider* collider);
  void AddBody(Rigidbody* body);
  void RemoveBody(Rigidbody* body);
  void BodySettingsChanged(Rigidbody* body);

  // Hooks Simulate into the fixed step and interpolation into PreUpdate, once.
  void Install();
  void Simulate(float step);
  void ApplyInterpolation();
  void SyncTransforms();
  // Rereads the objects' layers when any layer changed since the last look (before steps and queries).
  void RefreshLayers();
  void Reset();
  // Moves on whenever what a ray or sphere cast can return may have changed.
  uint64_t QueryRevision() {
    RefreshLayers();
    return _queryRevision;
  }

  // Whether any collider in the world is on one of the layers.
  bool AnyColliderOn(int layerMask);
  Vector3 gravity() const { return _gravity; }
  void SetGravity(Vector3 gravity);
  void SetIgnoreCollision(Collider* a, Collider* b, bool ignore);
  bool IsIgnored(const Collider* a, const Collider* b) const;
  // Drops the ignored pairs of a collider that is going away for good.
  void ForgetIgnored(const Collider* collider);
  void SetIgnoreLayerCollision(int a, int b, bool ignore);
  bool IsLayerIgnored(int a, int b) const { return (_layerMask[a] & (1u << b)) == 0; }

  int Raycast(const Ray& ray, float maxDistance, int layerMask, QueryTriggerInteraction triggers,
              std::span<RaycastHit> results, std::vector<RaycastHit>* all);
  int SphereCast(Vector3 origin, float radius, Vector3 direction, float maxDistance, int layerMask,
                 QueryTriggerInteraction triggers, std::span<RaycastHit> results);

  // Used by Bullet callbacks: may the two objects generate contacts at all?
  bool ShouldCollide(const btCollisionObject* a, const btCollisionObject* b) const;
  bool ShouldCollide(const ColliderProxy& a, const ColliderProxy& b) const;
  // Whether this step has recorded a pair of the two colliders yet (while contacts are collected).
  bool HasPair(const ColliderProxy& a, const ColliderProxy& b) const;
  // The collider behind an object (and a compound child index, -1 for none).
  ColliderProxy* Resolve(const btCollisionObject* object, int childIndex) const;
  btDiscreteDynamicsWorld& world() { return *_world; }

 private:
  struct PairRecord {
    uint64_t keyA = 0, keyB = 0;    // keyA < keyB
    Ref<Collider> a, b;
    bool trigger = false;
    bool dead = false;              // a side left the world; no further messages
    size_t view = 0;                // index of the contact as A sees it, in _views
  };
  enum class EventKind { Enter, Stay, Exit };
  struct PendingEvent {
    EventKind kind;
    size_t index;  // into _pairs, or _previousPairs for exits
  };

  PhysicsWorld();
  void SyncBody(BodyProxy& proxy);
  // Pushes moved transforms to Bullet; `refreshBounds` false leaves moved objects' bounds to the next step.
  void SyncTransforms(bool refreshBounds);
  void SyncOwnObject(ColliderProxy& proxy, bool refreshBounds);
  void RebuildBody(BodyProxy& proxy);
  void ApplyBodySettings(BodyProxy& proxy);
  void BuildShape(ColliderProxy& proxy, Vector3 scale);
  void AddOwnObject(ColliderProxy& proxy);
  void Refilter(ColliderProxy& proxy);
  // Makes Bullet look at the collider's pairs again in the next step, even against sleepers.
  void WakeForOneStep(ColliderProxy& proxy);
  // Puts the own objects woken for the step just taken back to sleep.
  void SleepWokenObjects();
  void RefilterAll();
  void CountOnLayer(int layer, int delta);
  void WriteBack(BodyProxy& proxy);
  void ForgetPairs(uint64_t key);

  // Bullet's near callback: trigger pairs of boxes and spheres are answered by an overlap test, not manifolds.
  static void NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info);
  static bool HasOnlyBoxesAndSpheres(const btCollisionObject& object);
  // Records the touching trigger pairs of the two objects' colliders; `asBefore` keeps last step's.
  void FindTriggerTouches(const btCollisionObject& a, const btCollisionObject& b, bool asBefore);
  void CollectPairs();
  void AddContact(ColliderProxy* a, ColliderProxy* b, const btManifoldPoint* point, bool pointAIsA);
  void SweepMovers();
  void Sweep(ColliderProxy& mover, const btConvexShape& shape, const btTransform& from, const btTransform& to,
             const btCollisionObject* self);
  void DiffPairs();
  void Deliver();
  // Calls `call` on every component that hears about `self`'s contacts, while `self` stays in the world.
  template <class F>
  static void Send(Collider* self, const F& call);

  std::unique_ptr<btDefaultCollisionConfiguration> _configuration;
  std::unique_ptr<btCollisionDispatcher> _dispatcher;
  std::unique_ptr<btDbvtBroadphase> _broadphase;
  std::unique_ptr<btSequentialImpulseConstraintSolver> _solver;
  std::unique_ptr<btDiscreteDynamicsWorld> _world;
  std::unique_ptr<btOverlapFilterCallback> _filter;

  std::vector<std::unique_ptr<ColliderProxy>> _colliders;
  std::vector<std::unique_ptr<BodyProxy>> _bodies;
  std::set<std::pair<uint64_t, uint64_t>> _ignoredPairs;
  uint32_t _layerMask[32];
  int _collidersOnLayer[32] = {};
  uint32_t _occupiedLayers = 0;  // a bit for each layer with colliders
  Vector3 _gravity{0.0f, -9.81f, 0.0f};
  bool _installed = false;

  // Reused every step so the steady state does not allocate.
  std::vector<PairRecord> _pairs, _previousPairs;
  std::vector<Collision> _views, _previousViews;  // kept apart so sorting pairs moves little
  std::vector<PendingEvent> _events;
  std::vector<ColliderProxy*> _sweepHits;
  std::vector<std::pair<ColliderProxy*, ColliderProxy*>> _triggerTouches;  // found in this step
  std::vector<std::pair<uint64_t, uint64_t>> _previousTouchKeys;            // last step's, sorted
  size_t _manifoldStart = 0;  // first pair record of the manifold being read
  std::vector<RaycastHit> _hits;
  uint64_t _queryRevision = 1;
  uint64_t _layerChangesSeen = 0;  // GameObject::layerChanges() when layers were last compared
  std::vector<std::unique_ptr<btConvexShape>> _retiredShapes;
};

uint64_t KeyOf(const Object& object);
btVector3 ToBt(Vector3 v);
btQuaternion ToBt(Quaternion q);
Vector3 FromBt(const btVector3& v);
Quaternion FromBt(const btQuaternion& q);
Pose ReadPose(const Transform& transform);
// The transform's pose, and in `version` the world version it holds for.
Pose ReadPose(const Transform& transform, uint64_t& version);
// The transform's pose when its world version moved on from `version` (updated); `known` otherwise.
Pose ReadPoseIfChanged(const Transform& transform, const Pose& known, uint64_t& version);

}  // namespace engine
