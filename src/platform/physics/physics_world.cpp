/*
 * Mirrors scene colliders and rigidbodies into a Bullet world and carries poses both ways on each
 * fixed step. A solid collider below a registered body becomes part of that body's shape, while
 * triggers and colliders without a body get a static collision object of their own. Simulate first
 * pulls changed transforms in, steps Bullet, writes awake dynamic bodies back, and then works
 * through the touching pairs. The pose last exchanged is remembered with a version number, which
 * is how a move made by game code is told from one made by physics. Shapes replaced along the way
 * are parked until their owner has re-entered the broadphase.
 */
#include "platform/physics/physics_world.h"

#include <BulletCollision/CollisionShapes/btConvexHullShape.h>

#include <algorithm>
#include <cmath>

#include "platform/physics/physics_meter.h"
#include "platform/scene/game_object.h"
#include "platform/scene/player_loop.h"
#include "platform/scene/time.h"

namespace engine {

namespace {

constexpr float DefaultFriction = 0.6f;

// Lets the layer matrix, ignored pairs and the trigger/body rules decide which pairs Bullet looks at.
struct OverlapFilter : btOverlapFilterCallback {
  explicit OverlapFilter(const PhysicsWorld* world) : _world(world) {}
  bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
    return _world->ShouldCollide(static_cast<const btCollisionObject*>(p0->m_clientObject),
                                 static_cast<const btCollisionObject*>(p1->m_clientObject));
  }
  const PhysicsWorld* _world;
};

// A Bullet transform carries no scale, so scale is applied to the centre here and to the
// dimensions in BuildShape. With position (1,0,0), no rotation, scale 2 and centre (0,1,0), the
// origin becomes (1,2,0).
btTransform ColliderFrame(const Pose& pose, Vector3 center) {
  Vector3 origin = pose.position + pose.rotation * Vector3::Scale(pose.scale, center);
  return btTransform(ToBt(pose.rotation), ToBt(origin));
}

Vector3 Abs(Vector3 v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }

// A collider with no attached body counts as static, so two such colliders never form a contact
// pair.
bool IsDynamic(const ColliderProxy& p) { return p.attached && !p.attached->isKinematic(); }

}  // namespace

// The generation fills the upper 32 bits, so two ids that share an index but not a generation get
// different keys. Generation 2 with index 5 gives 0x200000005.
uint64_t KeyOf(const Object& object) {
  ObjectId id = object.Id();
  return (static_cast<uint64_t>(id.generation) << 32) | id.index;
}
btVector3 ToBt(Vector3 v) { return {v.x, v.y, v.z}; }
btQuaternion ToBt(Quaternion q) { return {q.x, q.y, q.z, q.w}; }
Vector3 FromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
Quaternion FromBt(const btQuaternion& q) { return {q.x(), q.y(), q.z(), q.w()}; }

Pose ReadPose(const Transform& transform) {
  return {transform.composedPosition(), transform.rotation(), transform.lossyScale()};
}

Pose ReadPose(const Transform& transform, uint64_t& version) {
  version = transform.worldVersion();
  return ReadPose(transform);
}

// The version is updated only when the pose is read again, and the new pose may still equal the
// known one, so callers compare poses as well. A caller that may not want to accept the change
// passes a copy of its stored version.
Pose ReadPoseIfChanged(const Transform& transform, const Pose& known, uint64_t& version) {
  // Most colliders stand still: comparing versions spares walking their parent chains.
  if (transform.worldVersion() == version) return known;
  return ReadPose(transform, version);
}

PhysicsWorld& PhysicsWorld::Get() {
  // Never destroyed: components may outlive static destruction at process exit.
  static PhysicsWorld* world = new PhysicsWorld();
  return *world;
}

PhysicsWorld::PhysicsWorld() {
  // The dispatcher, the world and the pair cache keep raw pointers to what they are given, so each
  // part is built before the one that uses it and is owned here for as long as the world needs it.
  _configuration = std::make_unique<btDefaultCollisionConfiguration>();
  _dispatcher = std::make_unique<btCollisionDispatcher>(_configuration.get());
  _broadphase = std::make_unique<btDbvtBroadphase>();
  _solver = std::make_unique<btSequentialImpulseConstraintSolver>();
  _world = std::make_unique<btDiscreteDynamicsWorld>(_dispatcher.get(), _broadphase.get(), _solver.get(),
                                                     _configuration.get());
  _filter = std::make_unique<OverlapFilter>(this);
  _world->getPairCache()->setOverlapFilterCallback(_filter.get());
  _dispatcher->setNearCallback(&PhysicsWorld::NearCallback);
  // Static colliders only change when we move them; we refresh their bounds ourselves.
  _world->setForceUpdateAllAabbs(false);
  _world->setGravity(ToBt(_gravity));
  // One 32-bit mask per layer; bit b of entry a set means layers a and b may collide. All bits set
  // lets everything meet.
  std::fill(std::begin(_layerMask), std::end(_layerMask), 0xffffffffu);
}

// Runs when the first collider or body joins, and the flag keeps later calls from adding the
// systems twice, which would step the world twice per tick. Capturing this is sound because the
// world is never destroyed.
void PhysicsWorld::Install() {
  if (_installed) return;
  _installed = true;
  PlayerLoop::AddSystem(LoopPhase::PhysicsStep, [this] { Simulate(Time::fixedDeltaTime); });
  PlayerLoop::AddSystem(LoopPhase::PreUpdate, [this] { ApplyInterpolation(); });
}

// Puts settings and pair history back to their defaults but leaves colliders and bodies
// registered. Refiltering comes last, so that Bullet asks about cached pairs again under the
// restored masks and the emptied ignore list.
void PhysicsWorld::Reset() {
  ++_queryRevision;
  SetGravity({0.0f, -9.81f, 0.0f});
  std::fill(std::begin(_layerMask), std::end(_layerMask), 0xffffffffu);
  _ignoredPairs.clear();
  _pairs.clear();
  _previousPairs.clear();
  _previousTouchKeys.clear();
  RefilterAll();
}

// ---- Registration -------------------------------------------------------------------------------

void PhysicsWorld::BuildShape(ColliderProxy& proxy, Vector3 scale) {
  // Bullet may still reference the old shape until the owner leaves the broadphase.
  if (proxy.shape) _retiredShapes.push_back(std::move(proxy.shape));
  ColliderShape s = proxy.collider->shape();
  scale = Abs(scale);
  switch (s.kind) {
    case ColliderShape::Kind::Box: {
      Vector3 half = Vector3::Scale(Abs(s.size), scale) * 0.5f;
      // The floor keeps the margin and thickness above zero for a box that is flat on one axis.
      float smallest = std::max(std::min({half.x, half.y, half.z}), 1e-4f);
      auto box = std::make_unique<btBoxShape>(ToBt(half));
      // Thin boxes get a margin of a fifth of their smallest half extent, so it cannot swallow
      // them: a half extent of 0.05 gives 0.01, while 0.5 would give 0.1 and is capped at 0.04.
      box->setMargin(std::min(0.04f, smallest * 0.2f));
      proxy.thickness = smallest * 2.0f;
      proxy.shape = std::move(box);
      break;
    }
    case ColliderShape::Kind::Sphere: {
      // A sphere cannot be stretched, so the largest axis scale wins: radius 0.5 under scale
      // (1,3,2) becomes 1.5.
      float r = std::max(s.radius * std::max({scale.x, scale.y, scale.z}), 1e-4f);
      proxy.shape = std::make_unique<btSphereShape>(r);
      proxy.thickness = r * 2.0f;
      break;
    }
    case ColliderShape::Kind::Capsule: {
      int axis = std::clamp(s.direction, 0, 2);
      float across = axis == 0 ? std::max(scale.y, scale.z) : axis == 1 ? std::max(scale.x, scale.z)
                                                                        : std::max(scale.x, scale.y);
      float r = std::max(s.radius * across, 1e-4f);
      // Bullet's capsule height leaves out the two round caps. Height 2 with radius 0.5 gives a
      // cylinder of 1; a height below twice the radius gives 0, which is a plain sphere.
      float cylinder = std::max(s.height * scale[axis] - 2.0f * r, 0.0f);
      if (axis == 0) proxy.shape = std::make_unique<btCapsuleShapeX>(r, cylinder);
      else if (axis == 1) proxy.shape = std::make_unique<btCapsuleShape>(r, cylinder);
      else proxy.shape = std::make_unique<btCapsuleShapeZ>(r, cylinder);
      proxy.thickness = r * 2.0f;
      break;
    }
    case ColliderShape::Kind::ConvexHull: {
      auto hull = std::make_unique<btConvexHullShape>();
      if (s.points)
        for (Vector3 p : *s.points) hull->addPoint(ToBt(Vector3::Scale(p, scale)), false);
      // A missing or empty point list still yields a hull with one point, so the bounds below are
      // computed from something.
      if (hull->getNumPoints() == 0) hull->addPoint(btVector3(0, 0, 0), false);
      // Bullet grows a hull by its margin; keep that small so the surface stays where the mesh is.
      hull->setMargin(0.005f);
      // The points were added without updating the bounds, so these are computed once here, after
      // the margin is set and before getAabb reads them for the thickness.
      hull->recalcLocalAabb();
      btVector3 lo, hi;
      hull->getAabb(btTransform::getIdentity(), lo, hi);
      btVector3 extent = hi - lo;
      proxy.thickness = std::max(std::min({extent.x(), extent.y(), extent.z()}), 1e-4f);
      proxy.shape = std::move(hull);
      break;
    }
  }
}

void PhysicsWorld::AddCollider(Collider* collider) {
  PhysicsMeter::Scope metered;
  ++_queryRevision;
  if (collider->_proxy) return;
  Install();
  auto owned = std::make_unique<ColliderProxy>();
  ColliderProxy* proxy = owned.get();
  proxy->collider = collider;
  proxy->key = KeyOf(*collider);
  proxy->trigger = collider->isTrigger();
  proxy->layer = collider->gameObject().layer();
  CountOnLayer(proxy->layer, 1);
  proxy->pose = ReadPose(collider->transform(), proxy->poseVersion);
  // A body that is not registered yet is treated as absent, and the collider starts out static.
  // AddBody later registers such colliders again so that they attach.
  Rigidbody* body = collider->gameObject().GetComponentInParent<Rigidbody>();
  proxy->attached = body && body->_proxy ? body : nullptr;
  BuildShape(*proxy, proxy->pose.scale);
  collider->_proxy = proxy;
  _colliders.push_back(std::move(owned));

  // Solid colliders share the body's single collision object. A trigger needs the no-response flag
  // for itself alone, so it keeps its own object and is only listed on the body, for RemoveBody to
  // find.
  if (proxy->attached && !proxy->trigger) {
    BodyProxy& owner = *proxy->attached->_proxy;
    proxy->compoundOwner = &owner;
    owner.children.push_back(proxy);
    RebuildBody(owner);
  } else {
    if (proxy->attached) proxy->attached->_proxy->triggers.push_back(proxy);
    AddOwnObject(*proxy);
  }
}

void PhysicsWorld::AddOwnObject(ColliderProxy& proxy) {
  auto object = std::make_unique<btCollisionObject>();
  object->setCollisionShape(proxy.shape.get());
  object->setWorldTransform(ColliderFrame(proxy.pose, proxy.collider->center()));
  // The pointer and tag are set before the object enters the world, because entering can make the
  // broadphase ask the overlap filter, which reads both.
  object->setUserPointer(&proxy);
  object->setUserIndex(ColliderTag);
  object->setFriction(DefaultFriction);
  int flags = btCollisionObject::CF_STATIC_OBJECT;
  if (proxy.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  object->setCollisionFlags(flags);
  // Own objects sleep (Bullet then skips their bounds and their pairs with other sleepers) except for
  // the step after they moved or came in, so they meet the sleepers they land among.
  _world->addCollisionObject(object.get(), btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
  proxy.object = std::move(object);
  WakeForOneStep(proxy);
}

void PhysicsWorld::RemoveCollider(Collider* collider) {
  PhysicsMeter::Scope metered;
  ++_queryRevision;
  ColliderProxy* proxy = collider->_proxy;
  if (!proxy) return;
  collider->_proxy = nullptr;
  CountOnLayer(proxy->layer, -1);
  ForgetPairs(proxy->key);
  if (proxy->object) _world->removeCollisionObject(proxy->object.get());
  if (BodyProxy* owner = proxy->compoundOwner) {
    std::erase(owner->children, proxy);
    RebuildBody(*owner);
  } else if (proxy->attached && proxy->attached->_proxy) {
    std::erase(proxy->attached->_proxy->triggers, proxy);
  }
  // This frees the proxy and its shape, so it comes last: by now its own object has left the
  // world, or the owner's shape has been rebuilt without it.
  std::erase_if(_colliders, [proxy](auto& p) { return p.get() == proxy; });
}

void PhysicsWorld::ColliderChanged(Collider* collider) {
  PhysicsMeter::Scope metered;
  ++_queryRevision;
  ColliderProxy* proxy = collider->_proxy;
  if (!proxy) return;
  if (proxy->trigger != collider->isTrigger()) {
    // Moving between a body's compound and an object of its own: register afresh.
    RemoveCollider(collider);
    AddCollider(collider);
    return;
  }
  BuildShape(*proxy, proxy->pose.scale);
  if (proxy->compoundOwner) {
    RebuildBody(*proxy->compoundOwner);
  } else {
    proxy->object->setCollisionShape(proxy->shape.get());
    proxy->object->setWorldTransform(ColliderFrame(proxy->pose, collider->center()));
    // Re-entering the broadphase also gives the object bounds that fit its new shape, and only
    // then is the retired shape released.
    Refilter(*proxy);
  }
}

void PhysicsWorld::ColliderReparented(Collider* collider) {
  PhysicsMeter::Scope metered;
  ++_queryRevision;
  ColliderProxy* proxy = collider->_proxy;
  if (!proxy) return;
  Rigidbody* body = collider->gameObject().GetComponentInParent<Rigidbody>();
  // A trigger or static collider whose body did not change falls through both cases below; the
  // next transform sync picks up its new pose.
  if (body && !body->_proxy) body = nullptr;
  if (body == proxy->attached && proxy->compoundOwner) {
    RebuildBody(*proxy->compoundOwner);  // same body, new offset within it
  } else if (body != proxy->attached) {
    RemoveCollider(collider);
    AddCollider(collider);
  }
}

void PhysicsWorld::RefreshLayers() {
  // The change counter is shared by all game objects, so when no layer changed anywhere this costs
  // one comparison and queries can call it each time.
  if (GameObject::layerChanges() == _layerChangesSeen) return;
  _layerChangesSeen = GameObject::layerChanges();
  for (auto& c : _colliders) {
    int layer = c->collider->gameObject().layer();
    if (layer == c->layer) continue;
    CountOnLayer(c->layer, -1);
    CountOnLayer(layer, 1);
    c->layer = layer;
    Refilter(*c);
    ++_queryRevision;
  }
}

bool PhysicsWorld::AnyColliderOn(int layerMask) {
  RefreshLayers();
  return (_occupiedLayers & static_cast<uint32_t>(layerMask)) != 0;
}

// The bit for a layer clears only when its last collider leaves. With two colliders on layer 3,
// bit 8 stays set after the first goes and drops with the second.
void PhysicsWorld::CountOnLayer(int layer, int delta) {
  _collidersOnLayer[layer] += delta;
  if (_collidersOnLayer[layer] > 0)
    _occupiedLayers |= 1u << layer;
  else
    _occupiedLayers &= ~(1u << layer);
}

void PhysicsWorld::AddBody(Rigidbody* rigidbody) {
  PhysicsMeter::Scope metered;
  ++_queryRevision;
  if (rigidbody->_proxy) return;
  Install();
  auto owned = std::make_unique<BodyProxy>();
  BodyProxy* proxy = owned.get();
  proxy->rigidbody = rigidbody;
  proxy->written = ReadPose(rigidbody->transform(), proxy->writtenVersion);
  btTransform start(ToBt(proxy->written.rotation), ToBt(proxy->written.position));
  // There is no motion state: SyncBody and WriteBack move the poses themselves. The body starts on
  // the empty shape until RebuildBody gives it one.
  btRigidBody::btRigidBodyConstructionInfo info(rigidbody->mass(), nullptr, &proxy->empty);
  info.m_friction = DefaultFriction;
  info.m_startWorldTransform = start;
  proxy->body = std::make_unique<btRigidBody>(info);
  proxy->body->setUserPointer(proxy);
  proxy->body->setUserIndex(BodyTag);
  proxy->body->setLinearVelocity(ToBt(rigidbody->_velocity));
  proxy->body->setAngularVelocity(ToBt(rigidbody->_angularVelocity));
  proxy->previousStep = proxy->currentStep = start;
  // Set before the loop below, since AddCollider attaches only to a body that already has a proxy.
  rigidbody->_proxy = proxy;
  _bodies.push_back(std::move(owned));

  // Colliders already in the world below this body (and not under a nearer body) now ride on it.
  for (Collider* c : rigidbody->gameObject().GetComponentsInChildren<Collider>()) {
    if (!c->_proxy || c->gameObject().GetComponentInParent<Rigidbody>() != rigidbody) continue;
    RemoveCollider(c);
    AddCollider(c);
  }
  // Needed even when no collider was found, because this call is what puts the body into the
  // world.
  RebuildBody(*proxy);
}

void PhysicsWorld::RemoveBody(Rigidbody* rigidbody) {
  PhysicsMeter::Scope metered;
  ++_queryRevision;
  BodyProxy* proxy = rigidbody->_proxy;
  if (!proxy) return;
  // The velocities are kept on the component so that AddBody can hand them back if the body is
  // registered again.
  rigidbody->_velocity = FromBt(proxy->body->getLinearVelocity());
  rigidbody->_angularVelocity = FromBt(proxy->body->getAngularVelocity());
  if (proxy->inWorld) _world->removeRigidBody(proxy->body.get());
  proxy->inWorld = false;
  rigidbody->_proxy = nullptr;
  // Its colliders become static (or join an outer body) unless they are going away too.
  std::vector<Collider*> riders;
  // Components are copied out first, because removing a collider frees its proxy and would
  // otherwise edit these lists while they are walked.
  for (ColliderProxy* p : proxy->children) riders.push_back(p->collider);
  for (ColliderProxy* p : proxy->triggers) riders.push_back(p->collider);
  proxy->children.clear();
  proxy->triggers.clear();
  for (Collider* c : riders) {
    // With both links cut, RemoveCollider neither rebuilds the departing body nor puts it back
    // into the world.
    c->_proxy->compoundOwner = nullptr;
    c->_proxy->attached = nullptr;
    RemoveCollider(c);
    if (c->isActiveAndEnabled()) AddCollider(c);
  }
  std::erase_if(_bodies, [proxy](auto& p) { return p.get() == proxy; });
}

void PhysicsWorld::BodySettingsChanged(Rigidbody* rigidbody) {
  PhysicsMeter::Scope metered;
  ++_queryRevision;
  if (rigidbody->_proxy) RebuildBody(*rigidbody->_proxy);
}

void PhysicsWorld::RebuildBody(BodyProxy& proxy) {
  btRigidBody& body = *proxy.body;
  // Shape, mass and flags change while the body is outside the world; adding it again gives it
  // fresh bounds and pairs.
  if (proxy.inWorld) _world->removeRigidBody(&body);
  Pose framePose = ReadPose(proxy.rigidbody->transform());
  btTransform frame(ToBt(framePose.rotation), ToBt(framePose.position));
  btTransform toLocal = frame.inverse();
  std::unique_ptr<btCompoundShape> compound;
  btCollisionShape* shape = &proxy.empty;
  for (size_t i = 0; i < proxy.children.size(); ++i) {
    ColliderProxy* child = proxy.children[i];
    // The index must match the child's place in the compound, since Resolve turns Bullet's child
    // index straight into an entry of this list.
    child->childIndex = static_cast<int>(i);
    child->pose = ReadPose(child->collider->transform());
    // Expresses the collider relative to the body: a body at (5,0,0) and a collider at (5,1,0),
    // both unrotated, give an offset of (0,1,0).
    child->local = toLocal * ColliderFrame(child->pose, child->collider->center());
  }
  // One shape centred on the body is used as it is; anything else needs a compound.
  bool centred = proxy.children.size() == 1 && proxy.children[0]->local.getOrigin().length2() < 1e-12f &&
                 std::fabs(std::fabs(proxy.children[0]->local.getRotation().w()) - 1.0f) < 1e-6f;
  // A quaternion with w of 1 or -1 means no rotation, hence the double absolute value above. Using
  // the shape directly spares the compound, and Resolve then finds the only child without an
  // index.
  if (centred) {
    proxy.children[0]->local.setIdentity();
    shape = proxy.children[0]->shape.get();
  } else if (!proxy.children.empty()) {
    compound = std::make_unique<btCompoundShape>(false, static_cast<int>(proxy.children.size()));
    for (ColliderProxy* child : proxy.children) compound->addChildShape(child->local, child->shape.get());
    shape = compound.get();
  }
  // The body is switched to the new shape before the next line destroys the old compound it was
  // pointing at. The settings come after, because inertia is computed from the current shape.
  body.setCollisionShape(shape);
  proxy.compound = std::move(compound);
  ApplyBodySettings(proxy);
  _world->addRigidBody(&body, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
  proxy.inWorld = true;
  _retiredShapes.clear();
}

// Works on a body that RebuildBody has taken out of the world. As a worked case for the damping,
// drag 1 gives d = 0.632, and over a step of 0.02 the velocity keeps 0.9802 of itself, against
// 0.9804 by the engine's formula.
void PhysicsWorld::ApplyBodySettings(BodyProxy& proxy) {
  Rigidbody& rb = *proxy.rigidbody;
  btRigidBody& body = *proxy.body;
  int flags = body.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT;
  // Without this flag, adding the body to the world would overwrite its own gravity with the
  // world's, and bodies with gravity switched off would fall.
  body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
  if (rb.isKinematic()) {
    body.setMassProps(0.0f, btVector3(0, 0, 0));
    body.setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
    body.forceActivationState(ACTIVE_TAG);
    proxy.stillSteps = 0;
  } else {
    btVector3 inertia(0, 0, 0);
    if (!proxy.children.empty()) body.getCollisionShape()->calculateLocalInertia(rb.mass(), inertia);
    // Bullet reads a mass of zero as static, so a dynamic body gets at least a tiny mass. A body
    // without colliders keeps zero inertia, which Bullet treats as not turning under torque.
    body.setMassProps(std::max(rb.mass(), 1e-7f), inertia);
    body.setCollisionFlags(flags & ~btCollisionObject::CF_STATIC_OBJECT);
    body.forceActivationState(ACTIVE_TAG);
    body.setDeactivationTime(0.0f);
  }
  body.setGravity(rb.useGravity() ? ToBt(_gravity) : btVector3(0, 0, 0));
  // The engine's drag is a per-step factor 1 / (1 + drag * dt); Bullet's is (1 - d)^dt.
  body.setDamping(1.0f - std::exp(-std::max(rb.drag(), 0.0f)), 1.0f - std::exp(-std::max(rb.angularDrag(), 0.0f)));
  // A factor of 0 cancels movement along that world axis: freezing only Y gives (1,0,1).
  int c = rb.constraints();
  body.setLinearFactor(btVector3(c & RigidbodyConstraints::FreezePositionX ? 0 : 1,
                                 c & RigidbodyConstraints::FreezePositionY ? 0 : 1,
                                 c & RigidbodyConstraints::FreezePositionZ ? 0 : 1));
  body.setAngularFactor(btVector3(c & RigidbodyConstraints::FreezeRotationX ? 0 : 1,
                                  c & RigidbodyConstraints::FreezeRotationY ? 0 : 1,
                                  c & RigidbodyConstraints::FreezeRotationZ ? 0 : 1));
  // The thinnest child decides when continuous detection starts. At thickness 0.2 it begins once a
  // step covers more than 0.1, with a test sphere of radius 0.08 that fits inside the shape. A
  // threshold of 0 turns it off.
  float thinnest = 1e9f;
  for (ColliderProxy* child : proxy.children) thinnest = std::min(thinnest, child->thickness);
  if (!rb.isKinematic() && rb.collisionDetectionMode() != CollisionDetectionMode::Discrete && !proxy.children.empty()) {
    body.setCcdMotionThreshold(thinnest * 0.5f);
    body.setCcdSweptSphereRadius(thinnest * 0.4f);
  } else {
    body.setCcdMotionThreshold(0.0f);
  }
  // Setting the mass changes only the local inertia; this brings the world-space tensor in line
  // with it.
  body.updateInertiaTensor();
}

void PhysicsWorld::Refilter(ColliderProxy& proxy) {
  // Re-entering the broadphase drops cached pairs, so the filter is asked again.
  if (proxy.compoundOwner) {
    BodyProxy& owner = *proxy.compoundOwner;
    // A body outside the world has no cached pairs, and the filter is asked anyway when it is
    // added.
    if (!owner.inWorld) return;
    _world->removeRigidBody(owner.body.get());
    _world->addRigidBody(owner.body.get(), btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
  } else if (proxy.object) {
    _world->removeCollisionObject(proxy.object.get());
    _world->addCollisionObject(proxy.object.get(), btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
  }
  WakeForOneStep(proxy);
  _retiredShapes.clear();
}

void PhysicsWorld::WakeForOneStep(ColliderProxy& proxy) {
  if (BodyProxy* owner = proxy.compoundOwner) {
    owner->stillSteps = 0;
    // The forced form is needed for kinematic bodies, which Bullet's plain activate leaves alone.
    // Resetting the still count gives the body two still steps again before SyncBody puts it to
    // sleep.
    owner->body->activate(true);
  } else if (proxy.object) {
    proxy.object->forceActivationState(ACTIVE_TAG);
    proxy.awake = true;
  }
}

void PhysicsWorld::SleepWokenObjects() {
  for (auto& c : _colliders)
    if (c->awake) {
      c->awake = false;
      c->object->forceActivationState(ISLAND_SLEEPING);
    }
}

void PhysicsWorld::RefilterAll() {
  for (auto& p : _colliders) Refilter(*p);
}

// Records are flagged in both lists instead of erased, so the lists keep their size and order and
// references into them stay valid.
void PhysicsWorld::ForgetPairs(uint64_t key) {
  for (auto* list : {&_pairs, &_previousPairs})
    for (PairRecord& r : *list)
      if (r.keyA == key || r.keyB == key) r.dead = true;
}

// ---- Settings ------------------------------------------------------------------------------------

void PhysicsWorld::SetGravity(Vector3 gravity) {
  _gravity = gravity;
  _world->setGravity(ToBt(gravity));
  // Bodies ignore the world's gravity, so each one that uses gravity is told separately; the
  // others keep their zero.
  for (auto& b : _bodies)
    if (b->rigidbody->useGravity()) b->body->setGravity(ToBt(gravity));
}

void PhysicsWorld::SetIgnoreCollision(Collider* a, Collider* b, bool ignore) {
  PhysicsMeter::Scope metered;
  if (!a || !b || a == b) return;
  uint64_t ka = KeyOf(*a), kb = KeyOf(*b);
  // Ordering the two keys makes (a, b) and (b, a) the same entry. The pair is kept by object key,
  // so it holds while a collider is unregistered and lasts until ForgetIgnored or Reset drops it.
  std::pair<uint64_t, uint64_t> key = std::minmax(ka, kb);
  if (ignore) _ignoredPairs.insert(key);
  else _ignoredPairs.erase(key);
  if (a->_proxy) Refilter(*a->_proxy);
  if (b->_proxy) Refilter(*b->_proxy);
}

bool PhysicsWorld::IsIgnored(const Collider* a, const Collider* b) const {
  if (_ignoredPairs.empty()) return false;
  uint64_t ka = KeyOf(*a), kb = KeyOf(*b);
  return _ignoredPairs.contains(std::minmax(ka, kb));
}

void PhysicsWorld::ForgetIgnored(const Collider* collider) {
  if (_ignoredPairs.empty()) return;
  uint64_t key = KeyOf(*collider);
  std::erase_if(_ignoredPairs, [key](const auto& pair) { return pair.first == key || pair.second == key; });
}

void PhysicsWorld::SetIgnoreLayerCollision(int a, int b, bool ignore) {
  if (a < 0 || a > 31 || b < 0 || b > 31) return;
  // Both directions are written so that the lookup gives the same answer in either order: ignoring
  // 3 and 5 clears bit 5 of mask 3 and bit 3 of mask 5.
  if (ignore) {
    _layerMask[a] &= ~(1u << b);
    _layerMask[b] &= ~(1u << a);
  } else {
    _layerMask[a] |= 1u << b;
    _layerMask[b] |= 1u << a;
  }
  for (auto& c : _colliders)
    if (c->layer == a || c->layer == b) Refilter(*c);
}

// ---- Filtering ------------------------------------------------------------------------------------

ColliderProxy* PhysicsWorld::Resolve(const btCollisionObject* object, int childIndex) const {
  // The tag says which type the untyped user pointer holds, so it has to be checked before the
  // cast.
  if (object->getUserIndex() == ColliderTag) return static_cast<ColliderProxy*>(object->getUserPointer());
  if (object->getUserIndex() != BodyTag) return nullptr;
  auto* body = static_cast<BodyProxy*>(object->getUserPointer());
  if (childIndex >= 0 && childIndex < static_cast<int>(body->children.size())) return body->children[childIndex];
  // Without a usable child index the answer is clear only for a body with one collider; with
  // several, null is returned rather than a guess.
  return body->children.size() == 1 ? body->children[0] : nullptr;
}

bool PhysicsWorld::ShouldCollide(const ColliderProxy& a, const ColliderProxy& b) const {
  // Colliders riding on the same body never meet, triggers included.
  if (a.attached && a.attached == b.attached) return false;
  if (IsLayerIgnored(a.layer, b.layer)) return false;
  if (IsIgnored(a.collider, b.collider)) return false;
  // Trigger messages need a body on either side (kinematic counts); contacts need a dynamic one.
  if (a.trigger || b.trigger) return a.attached || b.attached;
  return IsDynamic(a) || IsDynamic(b);
}

// The broadphase keeps one pair for two whole objects, so one permitted pair of children is
// enough. A true result therefore does not mean that every child pair may touch. A body without
// colliders has nothing to compare and gives false.
bool PhysicsWorld::ShouldCollide(const btCollisionObject* a, const btCollisionObject* b) const {
  auto sides = [](const btCollisionObject* o, ColliderProxy* const*& first, size_t& count, ColliderProxy*& single) {
    if (o->getUserIndex() == ColliderTag) {
      single = static_cast<ColliderProxy*>(o->getUserPointer());
      first = &single;
      count = 1;
    } else {
      auto* body = static_cast<BodyProxy*>(o->getUserPointer());
      first = body->children.data();
      count = body->children.size();
    }
  };
  // These live outside the lambda because a list of one points at them while the loops run.
  ColliderProxy *singleA = nullptr, *singleB = nullptr;
  ColliderProxy* const* listA;
  ColliderProxy* const* listB;
  size_t countA, countB;
  sides(a, listA, countA, singleA);
  sides(b, listB, countB, singleB);
  for (size_t i = 0; i < countA; ++i)
    for (size_t j = 0; j < countB; ++j)
      if (ShouldCollide(*listA[i], *listB[j])) return true;
  return false;
}

// ---- Stepping -------------------------------------------------------------------------------------

void PhysicsWorld::SyncBody(BodyProxy& proxy) {
  Rigidbody& rb = *proxy.rigidbody;
  btRigidBody& body = *proxy.body;
  btTransform before = body.getWorldTransform();
  uint64_t version = proxy.writtenVersion;
  Pose now = ReadPoseIfChanged(rb.transform(), proxy.written, version);
  bool moved = false;
  if (proxy.hasMovePosition || proxy.hasMoveRotation) {
    // A requested move overrides whatever the transform says, for the part that was requested, and
    // is used up by this step. The pose is then read back, so the stored copy equals what the
    // transform will report next time.
    if (proxy.hasMovePosition) now.position = proxy.movePosition;
    if (proxy.hasMoveRotation) now.rotation = proxy.moveRotation;
    proxy.hasMovePosition = proxy.hasMoveRotation = false;
    rb.transform().SetPositionAndRotation(now.position, now.rotation);
    now = ReadPose(rb.transform(), version);
    moved = true;
  } else if (!(now == proxy.written)) {
    moved = true;
  }
  if (moved) {
    // Children are read with their own world scale, since each may add scaling of its own below
    // the body.
    if (now.scale != proxy.written.scale) {
      for (ColliderProxy* child : proxy.children) BuildShape(*child, ReadPose(child->collider->transform()).scale);
      proxy.written = now;
      RebuildBody(proxy);
    }
    btTransform t(ToBt(now.rotation), ToBt(now.position));
    body.setWorldTransform(t);
    // A kinematic body keeps its old interpolation pose so Bullet derives its velocity from the move.
    if (!rb.isKinematic()) {
      body.setInterpolationWorldTransform(t);
      body.activate(true);
    }
    proxy.written = now;
  }
  proxy.writtenVersion = version;
  // Kinematic bodies sweep from where they were; dynamic ones interpolate from where they start.
  proxy.previousStep = rb.isKinematic() ? before : body.getWorldTransform();
  proxy.swept = false;
  if (rb.isKinematic()) {
    // A resting kinematic body sleeps (Bullet then skips it; its contacts stay as they were) once one
    // still step has brought its velocity to zero; a move wakes it and keeps Bullet from sleeping it.
    if (moved) {
      body.forceActivationState(ACTIVE_TAG);
      body.setDeactivationTime(0.0f);
      proxy.stillSteps = 0;
    } else if (++proxy.stillSteps == 2) {
      // The test is for exactly two, so this runs once per rest and later still steps only raise
      // the count.
      body.setLinearVelocity(btVector3(0, 0, 0));
      body.setAngularVelocity(btVector3(0, 0, 0));
      body.forceActivationState(ISLAND_SLEEPING);
    }
  }
  if (rb.isKinematic() && moved) {
    float distance = (body.getWorldTransform().getOrigin() - before.getOrigin()).length();
    // A move longer than half a child's thickness could jump past something thin: at thickness
    // 0.2, a move of 0.15 marks the body as swept.
    for (ColliderProxy* child : proxy.children)
      if (distance > child->thickness * 0.5f) proxy.swept = true;
  }
  proxy.velocityBeforeStep = FromBt(body.getLinearVelocity());
}

void PhysicsWorld::SyncOwnObject(ColliderProxy& proxy, bool refreshBounds) {
  proxy.swept = false;
  Pose now = ReadPoseIfChanged(proxy.collider->transform(), proxy.pose, proxy.poseVersion);
  // The version can change while the pose ends up the same; such objects stay asleep.
  if (now == proxy.pose) return;
  // Awake for this step, so its pairs with sleepers are looked at again.
  WakeForOneStep(proxy);
  btCollisionObject& object = *proxy.object;
  // Taken before the new transform is set, as both the sweep's start and the distance below depend
  // on it.
  proxy.sweepFrom = object.getWorldTransform();
  bool rescaled = now.scale != proxy.pose.scale;
  proxy.pose = now;
  if (rescaled) {
    BuildShape(proxy, now.scale);
    object.setCollisionShape(proxy.shape.get());
  }
  object.setWorldTransform(ColliderFrame(now, proxy.collider->center()));
  if (rescaled) Refilter(proxy);
  else if (refreshBounds) _world->updateSingleAabb(&object);
  float distance = (object.getWorldTransform().getOrigin() - proxy.sweepFrom.getOrigin()).length();
  proxy.swept = distance > proxy.thickness * 0.5f;
}

void PhysicsWorld::SyncTransforms() {
  PhysicsMeter::Scope metered;
  SyncTransforms(true);
}

// Bodies go first: a requested move writes the body's transform, and triggers riding on it must
// read the moved pose in the second loop. Outside a step the bounds of moved own objects are
// refreshed here, so queries find them.
void PhysicsWorld::SyncTransforms(bool refreshBounds) {
  ++_queryRevision;
  RefreshLayers();
  for (auto& b : _bodies) SyncBody(*b);
  for (auto& c : _colliders)
    if (c->object) SyncOwnObject(*c, refreshBounds);
}

void PhysicsWorld::WriteBack(BodyProxy& proxy) {
  btRigidBody& body = *proxy.body;
  Rigidbody& rb = *proxy.rigidbody;
  if (rb.isKinematic()) {
    proxy.currentStep = body.getWorldTransform();
    return;
  }
  btVector3 w = body.getAngularVelocity();
  // Scales the spin down and keeps its axis: 14 under a limit of 7 is halved. This comes before
  // the sleep test, so it applies to inactive bodies too.
  if (w.length() > rb.maxAngularVelocity()) body.setAngularVelocity(w.normalized() * rb.maxAngularVelocity());
  if (!body.isActive()) return;
  const btTransform& t = body.getWorldTransform();
  proxy.currentStep = t;
  rb.transform().SetPositionAndRotation(FromBt(t.getOrigin()), FromBt(t.getRotation()));
  // Recording the pose just written keeps the next SyncBody from taking it for a move by game
  // code.
  proxy.written = ReadPose(rb.transform(), proxy.writtenVersion);
}

void PhysicsWorld::Simulate(float step) {
  PhysicsMeter::Scope metered(PhysicsMeter::Kind::Step);
  if (step <= 0.0f) return;
  // The step starts by refreshing the bounds of every awake object, and moved ones are awake.
  SyncTransforms(false);
  _triggerTouches.clear();
  // With zero substeps Bullet advances once by exactly the given time and does no accumulating or
  // interpolating of its own.
  _world->stepSimulation(step, 0, step);
  ++_queryRevision;
  // Waits until the step is over, because objects woken for it must be awake while Bullet looks
  // for their pairs.
  SleepWokenObjects();
  for (auto& b : _bodies) WriteBack(*b);
  CollectPairs();
  SweepMovers();
  DiffPairs();
  Deliver();
}

void PhysicsWorld::ApplyInterpolation() {
  PhysicsMeter::Scope metered;
  if (Time::fixedDeltaTime <= 0.0f) return;
  // With a fixed step of 0.02, the last step at 1.0 and the time now 1.015, alpha is 0.75. The
  // clamp keeps the blend between the two stored poses and never extrapolates.
  float alpha = std::clamp((Time::time - Time::fixedTime) / Time::fixedDeltaTime, 0.0f, 1.0f);
  for (auto& b : _bodies) {
    Rigidbody& rb = *b->rigidbody;
    if (rb.interpolation() != RigidbodyInterpolation::Interpolate || rb.isKinematic() || !b->body->isActive()) continue;
    // A transform moved by game code since the last step is a teleport for the next step: keep it.
    uint64_t version = b->writtenVersion;
    if (!(ReadPoseIfChanged(rb.transform(), b->written, version) == b->written)) continue;
    btVector3 p = b->previousStep.getOrigin().lerp(b->currentStep.getOrigin(), alpha);
    btQuaternion q = b->previousStep.getRotation().slerp(b->currentStep.getRotation(), alpha);
    rb.transform().SetPositionAndRotation(FromBt(p), FromBt(q));
    // The blended pose is stored as written, so the next step does not see it as a teleport and
    // Bullet carries on from its own unblended transform.
    b->written = ReadPose(rb.transform(), b->writtenVersion);
  }
}

}  // namespace engine
