/*
 * Passes a body's settings, motion and forces to its Bullet body, which is reached through a proxy
 * that may be null. Settings are stored here and the physics world is told of changes, while
 * velocities and forces go straight to Bullet. Without a Bullet body, the getters fall back to
 * stored velocities or the transform, and forces are dropped. Enabling asks the world to add the
 * body; disabling or destroying it asks for removal.
 */
#include "platform/physics/rigidbody.h"

#include "platform/physics/physics_world.h"
#include "platform/scene/game_object.h"

namespace engine {

namespace {
btRigidBody* BodyOf(BodyProxy* proxy) { return proxy ? proxy->body.get() : nullptr; }
}  // namespace

// This can follow the removal in OnDisable, so RemoveBody must accept a body that has already
// left.
Rigidbody::~Rigidbody() { PhysicsWorld::Get().RemoveBody(this); }

void Rigidbody::OnEnable() { PhysicsWorld::Get().AddBody(this); }
void Rigidbody::OnDisable() { PhysicsWorld::Get().RemoveBody(this); }

template <class T>
void Rigidbody::ChangeSetting(T& field, T value) {
  // Setting an equal value stops here, so repeated calls cost the world no update.
  if (field == value) return;
  field = value;
  PhysicsWorld::Get().BodySettingsChanged(this);
}

void Rigidbody::SetMass(float mass) { ChangeSetting(_mass, mass); }
void Rigidbody::SetDrag(float drag) { ChangeSetting(_drag, drag); }
void Rigidbody::SetAngularDrag(float angularDrag) { ChangeSetting(_angularDrag, angularDrag); }
void Rigidbody::SetIsKinematic(bool kinematic) { ChangeSetting(_isKinematic, kinematic); }
void Rigidbody::SetUseGravity(bool useGravity) { ChangeSetting(_useGravity, useGravity); }
void Rigidbody::SetConstraints(int constraints) { ChangeSetting(_constraints, constraints); }
void Rigidbody::SetInterpolation(RigidbodyInterpolation interpolation) { ChangeSetting(_interpolation, interpolation); }
void Rigidbody::SetCollisionDetectionMode(CollisionDetectionMode mode) { ChangeSetting(_collisionDetectionMode, mode); }

Vector3 Rigidbody::velocity() const {
  btRigidBody* body = BodyOf(_proxy);
  return body ? FromBt(body->getLinearVelocity()) : _velocity;
}

// The field is written even while a body exists, but velocity() reads it only when there is none.
void Rigidbody::SetVelocity(Vector3 velocity) {
  _velocity = velocity;
  if (btRigidBody* body = BodyOf(_proxy)) {
    body->setLinearVelocity(ToBt(velocity));
    // Bullet does not wake a sleeping body when its velocity is set, so it would stay put without
    // this.
    if (!_isKinematic) body->activate(true);
  }
}

Vector3 Rigidbody::angularVelocity() const {
  btRigidBody* body = BodyOf(_proxy);
  return body ? FromBt(body->getAngularVelocity()) : _angularVelocity;
}

void Rigidbody::SetAngularVelocity(Vector3 angularVelocity) {
  _angularVelocity = angularVelocity;
  if (btRigidBody* body = BodyOf(_proxy)) {
    body->setAngularVelocity(ToBt(angularVelocity));
    if (!_isKinematic) body->activate(true);
  }
}

Vector3 Rigidbody::position() const {
  btRigidBody* body = BodyOf(_proxy);
  return body ? FromBt(body->getWorldTransform().getOrigin()) : transform().position();
}

Quaternion Rigidbody::rotation() const {
  btRigidBody* body = BodyOf(_proxy);
  return body ? FromBt(body->getWorldTransform().getRotation()) : transform().rotation();
}

void Rigidbody::MovePosition(Vector3 position) {
  if (!_proxy) {
    transform().SetPosition(position);
    return;
  }
  // Only the target is recorded here; a second call before it is used replaces the first.
  _proxy->hasMovePosition = true;
  _proxy->movePosition = position;
}

void Rigidbody::MoveRotation(Quaternion rotation) {
  if (!_proxy) {
    transform().SetRotation(rotation);
    return;
  }
  _proxy->hasMoveRotation = true;
  _proxy->moveRotation = rotation.normalized();
}

void Rigidbody::AddForce(Vector3 force, ForceMode mode) {
  btRigidBody* body = BodyOf(_proxy);
  if (!body || _isKinematic) return;
  btVector3 f = ToBt(force);
  switch (mode) {
    case ForceMode::Force: body->applyCentralForce(f); break;
    // Bullet divides by mass again: with mass 2, an acceleration of 3 becomes force 6 and still
    // yields 3.
    case ForceMode::Acceleration: body->applyCentralForce(f * _mass); break;
    case ForceMode::Impulse: body->applyCentralImpulse(f); break;
    // The linear factor scales each axis, so an axis with factor 0 gains no speed.
    case ForceMode::VelocityChange: body->setLinearVelocity(body->getLinearVelocity() + f * body->getLinearFactor()); break;
  }
  body->activate(true);
}

void Rigidbody::AddTorque(Vector3 torque, ForceMode mode) {
  btRigidBody* body = BodyOf(_proxy);
  if (!body || _isKinematic) return;
  btVector3 t = ToBt(torque);
  switch (mode) {
    case ForceMode::Force: body->applyTorque(t); break;
    // Multiplying by the world-space inertia tensor cancels the division Bullet does later, so the
    // shape and mass do not affect the result.
    case ForceMode::Acceleration: body->applyTorque(body->getInvInertiaTensorWorld().inverse() * t); break;
    case ForceMode::Impulse: body->applyTorqueImpulse(t); break;
    case ForceMode::VelocityChange:
      body->setAngularVelocity(body->getAngularVelocity() + t * body->getAngularFactor());
      break;
  }
  body->activate(true);
}

void Rigidbody::AddForceAtPosition(Vector3 force, Vector3 position, ForceMode mode) {
  btRigidBody* body = BodyOf(_proxy);
  if (!body || _isKinematic) return;
  // Bullet takes the offset from the centre of mass in world axes, not a world point.
  btVector3 arm = ToBt(position) - body->getWorldTransform().getOrigin();
  btVector3 f = ToBt(force);
  if (mode == ForceMode::Acceleration) f *= _mass;
  // The impulse below is divided by mass, so a change of 3 at mass 2 is sent as 6.
  if (mode == ForceMode::VelocityChange) f *= _mass;
  if (mode == ForceMode::Force || mode == ForceMode::Acceleration) body->applyForce(f, arm);
  else body->applyImpulse(f, arm);
  body->activate(true);
}

bool Rigidbody::IsSleeping() const {
  btRigidBody* body = BodyOf(_proxy);
  // A body that is merely ready to sleep still counts as awake.
  return body && !_isKinematic && body->getActivationState() == ISLAND_SLEEPING;
}

void Rigidbody::Sleep() {
  btRigidBody* body = BodyOf(_proxy);
  if (!body || _isKinematic) return;
  body->setLinearVelocity(btVector3(0, 0, 0));
  body->setAngularVelocity(btVector3(0, 0, 0));
  // Forced because the plain setter is ignored on bodies whose deactivation is disabled.
  body->forceActivationState(ISLAND_SLEEPING);
}

void Rigidbody::WakeUp() {
  if (btRigidBody* body = BodyOf(_proxy); body && !_isKinematic) body->activate(true);
}

}  // namespace engine
