// Turning Bullet's contact manifolds (and the sweeps of fast kinematic movers) into the engine's
// enter / stay / exit messages, delivered after the step, outside Bullet.
#include <algorithm>

#include "platform/physics/physics_world.h"
#include "platform/physics/shape_overlap.h"
#include "platform/scene/game_object.h"

namespace engine {

namespace {

// Solid pairs count as touching while Bullet keeps a contact this close; triggers need real overlap.
constexpr float SolidContactSlop = 0.01f;

// Collects every collider a fast mover passes through on its way from one pose to the next.
struct SweepCollector : btCollisionWorld::ConvexResultCallback {
  // The poses and the output list are held by reference, so they must outlive the collector; Sweep
  // keeps it within one call.
  SweepCollector(PhysicsWorld& world, ColliderProxy& mover, const btCollisionObject* self, const btTransform& from,
                 const btTransform& to, std::vector<ColliderProxy*>& out)
      : _world(world), _mover(mover), _self(self), _from(from), _to(to), _out(out) {}
  // Sweeps only add trigger pairs: objects that could make no new one (none at all, or only pairs this
  // step has already), or that the mover clearly passes by, are left out before Bullet's costly sweep.
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    // The user index says what the user pointer is: a ColliderProxy under ColliderTag, a BodyProxy
    // under BodyTag. The tag must be tested before either cast.
    auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (object == _self) return false;
    if (object->getUserIndex() == ColliderTag)
      return CountsAnew(static_cast<const ColliderProxy*>(object->getUserPointer())) && !PassesBy(*object);
    if (object->getUserIndex() != BodyTag) return false;
    // One child that could make a new pair is enough to sweep the whole body; addSingleResult then
    // filters the children one by one.
    const auto& children = static_cast<const BodyProxy*>(object->getUserPointer())->children;
    return std::any_of(children.begin(), children.end(), [this](const ColliderProxy* c) { return CountsAnew(c); }) &&
           !PassesBy(*object);
  }
  // Returning the unchanged fraction keeps the sweep at full length, so a near hit does not hide
  // colliders further along.
  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool) override {
    // A pair already touching at the start is the manifolds' business.
    if (r.m_hitFraction <= 0.0f) return m_closestHitFraction;
    // For a compound, Bullet puts the child's index into m_triangleIndex; -1 stands for an object
    // with a single shape.
    int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
    ColliderProxy* other = _world.Resolve(r.m_hitCollisionObject, child);
    if (Counts(other)) _out.push_back(other);
    return m_closestHitFraction;
  }
  // Two solid colliders never count here, so a sweep adds no solid pair. Layer and pair exclusions
  // are left to ShouldCollide.
  bool Counts(const ColliderProxy* other) const {
    return other && other != &_mover && (other->trigger || _mover.trigger) && _world.ShouldCollide(_mover, *other);
  }
  // A hit on a trigger pair already recorded this step would only repeat that record.
  bool CountsAnew(const ColliderProxy* other) const { return Counts(other) && !_world.HasPair(_mover, *other); }
  // A box or sphere mover that stays well clear of every box and sphere of the object: Bullet would find no hit.
  // Spheres are taken as their cubes, which hold them; a turning box as the cube round the sphere it turns in.
  bool PassesBy(const btCollisionObject& object) const {
    const btCollisionShape& mover = *_mover.shape;
    if (!IsBoxOrSphere(mover)) return false;
    btVector3 half = HalfExtentsOf(mover);
    btTransform from = _from;
    if (mover.getShapeType() == SPHERE_SHAPE_PROXYTYPE) {
      from.setBasis(btMatrix3x3::getIdentity());
    } else if (!(_from.getBasis() == _to.getBasis())) {
      // The half diagonal is the radius of the sphere the box turns in: half extents (1, 2, 2)
      // become 3 on each axis, which holds the box at any angle.
      half = btVector3(1, 1, 1) * half.length();
      from.setBasis(btMatrix3x3::getIdentity());
    }
    btVector3 move = _to.getOrigin() - _from.getOrigin();
    auto apart = [&](const btCollisionShape& shape, const btTransform& frame) {
      // Well beyond Bullet's tolerance, so no pair it would report is left out.
      constexpr btScalar Slack = 0.01f;
      return IsBoxOrSphere(shape) && SweptBoxStaysApart(half, from, move, HalfExtentsOf(shape), frame, Slack);
    };
    const btCollisionShape& shape = *object.getCollisionShape();
    if (shape.getShapeType() != COMPOUND_SHAPE_PROXYTYPE) return apart(shape, object.getWorldTransform());
    auto& compound = static_cast<const btCompoundShape&>(shape);
    // One child that may be hit is enough to keep the whole compound in the sweep.
    for (int i = 0; i < compound.getNumChildShapes(); ++i)
      if (!apart(*compound.getChildShape(i), object.getWorldTransform() * compound.getChildTransform(i))) return false;
    return true;
  }
  static btVector3 HalfExtentsOf(const btCollisionShape& boxOrSphere) {
    // Bullet stores a box's half extents less its collision margin; this getter adds the margin
    // back, so the test uses the full box.
    if (boxOrSphere.getShapeType() == BOX_SHAPE_PROXYTYPE)
      return static_cast<const btBoxShape&>(boxOrSphere).getHalfExtentsWithMargin();
    return btVector3(1, 1, 1) * static_cast<const btSphereShape&>(boxOrSphere).getRadius();
  }
  PhysicsWorld& _world;
  ColliderProxy& _mover;
  const btCollisionObject* _self;
  const btTransform& _from;
  const btTransform& _to;
  std::vector<ColliderProxy*>& _out;
};

// Calls `visit(collider, shape, frame)` for each collider of the object with its shape and world frame.
template <class F>
void ForEachShape(const PhysicsWorld& world, const btCollisionObject& object, const F& visit) {
  // A compound's child index is also what Resolve needs to find the collider, so shape, frame and
  // collider stay matched. Children that resolve to none are skipped.
  const btCollisionShape* shape = object.getCollisionShape();
  const btTransform& frame = object.getWorldTransform();
  if (shape->getShapeType() != COMPOUND_SHAPE_PROXYTYPE) {
    if (ColliderProxy* c = world.Resolve(&object, -1)) visit(c, *shape, frame);
    return;
  }
  auto* compound = static_cast<const btCompoundShape*>(shape);
  for (int i = 0; i < compound->getNumChildShapes(); ++i)
    if (ColliderProxy* c = world.Resolve(&object, i))
      visit(c, *compound->getChildShape(i), frame * compound->getChildTransform(i));
}

// The smaller key comes first, so (7, 3) and (3, 7) both give (3, 7). The return type copies the
// keys, as std::minmax itself returns references.
std::pair<uint64_t, uint64_t> KeyPair(const ColliderProxy& a, const ColliderProxy& b) {
  return std::minmax(a.key, b.key);
}

// Sees triggers that have an object of their own. A trigger among a body's children gives false
// here.
bool IsTriggerObject(const btCollisionObject& object) {
  return object.getUserIndex() == ColliderTag && static_cast<const ColliderProxy*>(object.getUserPointer())->trigger;
}

}  // namespace

// Every child of a compound must qualify, since one other shape would need Bullet's own contact
// search.
bool PhysicsWorld::HasOnlyBoxesAndSpheres(const btCollisionObject& object) {
  const btCollisionShape* shape = object.getCollisionShape();
  if (shape->getShapeType() != COMPOUND_SHAPE_PROXYTYPE) return IsBoxOrSphere(*shape);
  auto* compound = static_cast<const btCompoundShape*>(shape);
  for (int i = 0; i < compound->getNumChildShapes(); ++i)
    if (!IsBoxOrSphere(*compound->getChildShape(i))) return false;
  return true;
}

// Bullet calls this for each pair whose bounds overlap. Pairs with a trigger object and simple
// shapes on both sides get a plain overlap test and no manifold; the rest take Bullet's usual path
// and reach CollectPairs as manifolds.
void PhysicsWorld::NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher,
                                const btDispatcherInfo& info) {
  auto* a = static_cast<btCollisionObject*>(pair.m_pProxy0->m_clientObject);
  auto* b = static_cast<btCollisionObject*>(pair.m_pProxy1->m_clientObject);
  if (!(IsTriggerObject(*a) || IsTriggerObject(*b)) || !HasOnlyBoxesAndSpheres(*a) || !HasOnlyBoxesAndSpheres(*b)) {
    btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
    return;
  }
  // Bullet leaves a pair of sleepers as it was; so do we.
  Get().FindTriggerTouches(*a, *b, !dispatcher.needsCollision(a, b));
}

// Compares each shape of one object with each of the other and notes the touching pairs for
// CollectPairs. With `asBefore` the shapes are not tested: a pair touches if its key was noted
// last step, and the binary search relies on CollectPairs having sorted those keys.
void PhysicsWorld::FindTriggerTouches(const btCollisionObject& a, const btCollisionObject& b, bool asBefore) {
  ForEachShape(*this, a, [&](ColliderProxy* ca, const btCollisionShape& sa, const btTransform& fa) {
    ForEachShape(*this, b, [&](ColliderProxy* cb, const btCollisionShape& sb, const btTransform& fb) {
      if (!(ca->trigger || cb->trigger) || !ShouldCollide(*ca, *cb)) return;
      bool touching = asBefore ? std::binary_search(_previousTouchKeys.begin(), _previousTouchKeys.end(),
                                                    KeyPair(*ca, *cb))
                               : ShapesOverlap(sa, fa, sb, fb);
      if (touching) _triggerTouches.emplace_back(ca, cb);
    });
  });
}

// Calls the components on the collider's own object, then those on its body's object if that is a
// different one, so a body beside its collider is not told twice.
template <class F>
void PhysicsWorld::Send(Collider* self, const F& call) {
  GameObject& own = self->gameObject();
  GameObject* targets[2] = {&own, nullptr};
  if (Rigidbody* body = self->attachedRigidbody(); body && &body->gameObject() != &own) targets[1] = &body->gameObject();
  // Like the engine, disabled behaviours hear contacts too, so they can switch themselves on.
  for (GameObject* target : targets) {
    if (!target || !target->activeInHierarchy()) continue;
    // The size is read anew each turn and components are reached by index, because a callback may
    // add one and move the list's storage.
    for (size_t i = 0; i < target->components().size(); ++i) {
      // A callback that takes this collider out of the world ends the delivery for the remaining
      // components.
      if (!self->_proxy) return;
      call(target->components()[i].get());
    }
  }
}

// Finds or makes the record for a pair and adds the contact to its view. The collider with the
// smaller key becomes A, and `pointAIsA` is flipped with the swap so that it still tells which of
// Bullet's sides A is.
void PhysicsWorld::AddContact(ColliderProxy* a, ColliderProxy* b, const btManifoldPoint* point, bool pointAIsA) {
  bool swap = b->key < a->key;
  if (swap) {
    std::swap(a, b);
    pointAIsA = !pointAIsA;
  }
  PairRecord* record = nullptr;
  // Looks back no further than _manifoldStart, so contacts of one manifold share a record without
  // a search through the whole step. Repeats from elsewhere are reduced to one in DiffPairs.
  for (size_t i = _pairs.size(); i-- > _manifoldStart;)
    if (_pairs[i].keyA == a->key && _pairs[i].keyB == b->key) {
      record = &_pairs[i];
      break;
    }
  if (!record) {
    PairRecord& r = _pairs.emplace_back();
    r.keyA = a->key;
    r.keyB = b->key;
    r.a = a->collider;
    r.b = b->collider;
    r.trigger = a->trigger || b->trigger;
    r.dead = false;
    // An index, not a pointer: _views may move as it grows, and sorting the records leaves the
    // views in place.
    r.view = _views.size();
    Collision& view = _views.emplace_back();
    // A collider without a body counts as standing still. If A moves at (0, -5, 0) and B has none,
    // the relative velocity is (0, 5, 0).
    Vector3 va = a->attached ? a->attached->_proxy->velocityBeforeStep : Vector3{};
    Vector3 vb = b->attached ? b->attached->_proxy->velocityBeforeStep : Vector3{};
    view.relativeVelocity = vb - va;
    record = &r;
  }
  // Trigger touches and sweep hits come without a point: they need the record but have no contact
  // to show.
  if (!point) return;
  Collision& view = _views[record->view];
  // Bullet's normal points from its body B towards body A.
  Vector3 normal = FromBt(point->m_normalWorldOnB) * (pointAIsA ? 1.0f : -1.0f);
  // Added before the limit is checked, so a fifth contact still counts towards the total impulse
  // although its point is not kept.
  view.impulse += normal * point->getAppliedImpulse();
  if (view.contactCount == Collision::MaxContacts) return;
  ContactPoint& c = view.contacts[view.contactCount++];
  // A's view wants the point on B's surface, which is Bullet's side B exactly when A is Bullet's
  // side A.
  c.point = FromBt(pointAIsA ? point->m_positionWorldOnB : point->m_positionWorldOnA);
  c.normal = normal;
  c.separation = point->getDistance();
  c.thisCollider = a->collider;
  c.otherCollider = b->collider;
}

// Starts the step's list afresh, from the manifolds first and then the trigger touches. It must
// run before SweepMovers, which adds to the same list and asks HasPair what is already there.
void PhysicsWorld::CollectPairs() {
  _pairs.clear();
  _views.clear();
  int manifolds = _dispatcher->getNumManifolds();
  for (int m = 0; m < manifolds; ++m) {
    btPersistentManifold* manifold = _dispatcher->getManifoldByIndexInternal(m);
    _manifoldStart = _pairs.size();
    for (int j = 0; j < manifold->getNumContacts(); ++j) {
      const btManifoldPoint& point = manifold->getContactPoint(j);
      ColliderProxy* a = Resolve(manifold->getBody0(), point.m_index0);
      ColliderProxy* b = Resolve(manifold->getBody1(), point.m_index1);
      if (!a || !b || !ShouldCollide(*a, *b)) continue;
      bool trigger = a->trigger || b->trigger;
      // A gap of 0.005 still counts for two solids, but not when one is a trigger.
      if (point.getDistance() > (trigger ? 0.0f : SolidContactSlop)) continue;
      AddContact(a, b, &point, true);
    }
  }
  // The old keys are replaced only now, because FindTriggerTouches reads them for pairs left as
  // before.
  _previousTouchKeys.clear();
  for (auto [a, b] : _triggerTouches) {
    _manifoldStart = _pairs.size();
    AddContact(a, b, nullptr, true);
    _previousTouchKeys.push_back(KeyPair(*a, *b));
  }
  std::sort(_previousTouchKeys.begin(), _previousTouchKeys.end());
  _manifoldStart = _pairs.size();
}

// Scans all pairs recorded so far this step, earlier sweep hits included. The list is not sorted
// until DiffPairs.
bool PhysicsWorld::HasPair(const ColliderProxy& a, const ColliderProxy& b) const {
  auto key = KeyPair(a, b);
  return std::any_of(_pairs.begin(), _pairs.end(),
                     [&](const PairRecord& r) { return r.keyA == key.first && r.keyB == key.second; });
}

// Colliders with an object of their own are swept from sweepFrom to their present pose. A body's
// children are swept one at a time, with the body's old and new poses each multiplied by the
// child's local frame.
void PhysicsWorld::SweepMovers() {
  for (auto& c : _colliders)
    if (c->object && c->swept) Sweep(*c, *c->shape, c->sweepFrom, c->object->getWorldTransform(), c->object.get());
  for (auto& b : _bodies) {
    if (!b->swept) continue;
    for (ColliderProxy* child : b->children) {
      const btTransform& local = child->local;
      Sweep(*child, *child->shape, b->previousStep * local, b->body->getWorldTransform() * local, b->body.get());
    }
  }
}

void PhysicsWorld::Sweep(ColliderProxy& mover, const btConvexShape& shape, const btTransform& from,
                         const btTransform& to, const btCollisionObject* self) {
  _sweepHits.clear();
  SweepCollector collector(*this, mover, self, from, to, _sweepHits);
  _world->convexSweepTest(&shape, from, to, collector);
  // Hits are added after the sweep, so HasPair gives the same answers throughout it.
  for (ColliderProxy* other : _sweepHits) {
    _manifoldStart = _pairs.size();
    AddContact(&mover, other, nullptr, true);
  }
}

// Sorts this step's pairs, drops repeats and walks them beside the previous list, which is sorted
// already. With (1,2), (3,4) before and (1,2), (5,6) now, the events are Stay, Exit and Enter in
// that order.
void PhysicsWorld::DiffPairs() {
  auto less = [](const PairRecord& x, const PairRecord& y) {
    return x.keyA != y.keyA ? x.keyA < y.keyA : x.keyB < y.keyB;
  };
  std::sort(_pairs.begin(), _pairs.end(), less);
  // A pair found both by a manifold and by a sweep keeps the record with contacts.
  auto same = [](const PairRecord& x, const PairRecord& y) { return x.keyA == y.keyA && x.keyB == y.keyB; };
  size_t w = 0;
  for (size_t r = 0; r < _pairs.size(); ++r) {
    if (w > 0 && same(_pairs[w - 1], _pairs[r])) {
      if (_views[_pairs[w - 1].view].contactCount == 0) _pairs[w - 1] = _pairs[r];
      continue;
    }
    if (w != r) _pairs[w] = _pairs[r];
    ++w;
  }
  _pairs.resize(w);

  _events.clear();
  size_t i = 0, j = 0;
  while (i < _pairs.size() || j < _previousPairs.size()) {
    // A dead pair gets no Exit; if the same keys touch now, they count as a new Enter.
    if (j < _previousPairs.size() && _previousPairs[j].dead) {
      ++j;
    } else if (j == _previousPairs.size() || (i < _pairs.size() && less(_pairs[i], _previousPairs[j]))) {
      _events.push_back({EventKind::Enter, i++});
    } else if (i == _pairs.size() || less(_previousPairs[j], _pairs[i])) {
      // Exit events index the previous list, while Enter and Stay index the current one; Deliver
      // picks the list by kind.
      _events.push_back({EventKind::Exit, j++});
    } else {
      _events.push_back({EventKind::Stay, i++});
      ++j;
    }
  }
}

void PhysicsWorld::Deliver() {
  for (const PendingEvent& e : _events) {
    const PairRecord& pair = e.kind == EventKind::Exit ? _previousPairs[e.index] : _pairs[e.index];
    if (pair.dead) continue;
    Collider* a = pair.a.Get();
    Collider* b = pair.b.Get();
    // Checked for each event, as callbacks of earlier ones may have removed either collider from
    // the world.
    if (!a || !b || !a->_proxy || !b->_proxy) continue;
    if (pair.trigger) {
      auto send = [&](Collider* self, Collider* other) {
        Send(self, [&](Component* c) {
          if (!other->_proxy) return;
          if (e.kind == EventKind::Enter) c->OnTriggerEnter(other);
          else if (e.kind == EventKind::Stay) c->OnTriggerStay(other);
          else c->OnTriggerExit(other);
        });
      };
      send(a, b);
      send(b, a);
      continue;
    }
    const Collision& recorded = e.kind == EventKind::Exit ? _previousViews[pair.view] : _views[pair.view];
    Collision viewA = recorded;
    Collision viewB = recorded;
    // On Exit the contacts are dropped, but the velocity and impulse are still those of the last
    // step the pair touched.
    if (e.kind == EventKind::Exit) viewA.contactCount = viewB.contactCount = 0;
    viewB.relativeVelocity = -viewA.relativeVelocity;
    viewB.impulse = -viewA.impulse;
    for (int k = 0; k < viewB.contactCount; ++k) {
      ContactPoint& c = viewB.contacts[k];
      // The normal points from B to A and a negative separation means overlap: B's surface at y =
      // 1, normal (0, 1, 0) and separation -0.1 put A's at y = 0.9.
      c.point = c.point + viewA.contacts[k].normal * viewA.contacts[k].separation;  // onto A's surface
      c.normal = -c.normal;
      std::swap(c.thisCollider, c.otherCollider);
    }
    // Body and objects are looked up at delivery, so the view shows the collider's present body.
    auto fill = [](Collision& view, Collider* other) {
      view.collider = other;
      view.rigidbody = other->attachedRigidbody();
      view.gameObject = &other->gameObject();
      view.transform = &other->transform();
    };
    fill(viewA, b);
    fill(viewB, a);
    auto send = [&](Collider* self, Collider* other, const Collision& view) {
      Send(self, [&](Component* c) {
        if (!other->_proxy) return;
        if (e.kind == EventKind::Enter) c->OnCollisionEnter(view);
        else if (e.kind == EventKind::Stay) c->OnCollisionStay(view);
        else c->OnCollisionExit(view);
      });
    };
    send(a, b, viewA);
    send(b, a, viewB);
  }
  // Must come after the loop, since the events index both lists. This step's sorted pairs and
  // their views become the next DiffPairs' past, and CollectPairs clears the other buffers for
  // reuse.
  std::swap(_pairs, _previousPairs);
  std::swap(_views, _previousViews);
}

}  // namespace engine
