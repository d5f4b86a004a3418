#pragma once
// A simulated body: dynamic (moved by forces and contacts) or kinematic (moved by its transform,
// tweens or MovePosition, pushing dynamic bodies). Colliders on the object and its children without a
// Rigidbody of their own make up its shape.
#include "platform/math/quaternion.h"
#include "platform/scene/component.h"

namespace engine {

struct BodyProxy;

enum class ForceMode {
  Force,           // mass x distance / time^2, applied over the step
  Acceleration,    // distance / time^2, ignores mass
  Impulse,         // mass x distance / time, applied at once
  VelocityChange,  // distance / time, ignores mass
};

// Frozen axes, as flags combined with |.
struct RigidbodyConstraints {
  static constexpr int None = 0;
  static constexpr int FreezePositionX = 1 << 1;
  static constexpr int FreezePositionY = 1 << 2;
  static constexpr int FreezePositionZ = 1 << 3;
  static constexpr int FreezeRotationX = 1 << 4;
  static constexpr int FreezeRotationY = 1 << 5;
  static constexpr int FreezeRotationZ = 1 << 6;
  static constexpr int FreezePosition = FreezePositionX | FreezePositionY | FreezePositionZ;
  static constexpr int FreezeRotation = FreezeRotationX | FreezeRotationY | FreezeRotationZ;
  static constexpr int FreezeAll = FreezePosition | FreezeRotation;
};

enum class RigidbodyInterpolation { None, Interpolate };

enum class CollisionDetectionMode { Discrete, Continuous, ContinuousDynamic, ContinuousSpeculative };

class Rigidbody : public Component {
 public:
  ~Rigidbody() override;

  float mass() const { return _mass; }
  void SetMass(float mass);
  float drag() const { return _drag; }
  void SetDrag(float drag);
  float angularDrag() const { return _angularDrag; }
  void SetAngularDrag(float angularDrag);
  bool isKinematic() const { return _isKinematic; }
  void SetIsKinematic(bool kinematic);
  bool useGravity() const { return _useGravity; }
  void SetUseGravity(bool useGravity);
  int constraints() const { return _constraints; }
  void SetConstraints(int constraints);
  RigidbodyInterpolation interpolation() const { return _interpolation; }
  void SetInterpolation(RigidbodyInterpolation interpolation);
  CollisionDetectionMode collisionDetectionMode() const { return _collisionDetectionMode; }
  void SetCollisionDetectionMode(CollisionDetectionMode mode);
  // Angular speed limit in radians per second (7 by default, as the engine has it).
  float maxAngularVelocity() const { return _maxAngularVelocity; }
  void SetMaxAngularVelocity(float radiansPerSecond) { _maxAngularVelocity = radiansPerSecond; }

  Vector3 velocity() const;
  void SetVelocity(Vector3 velocity);
  // Radians per second about world axes.
  Vector3 angularVelocity() const;
  void SetAngularVelocity(Vector3 angularVelocity);

  // The body's pose in the simulation (the transform may lag it by interpolation).
  Vector3 position() const;
  Quaternion rotation() const;
  // Moves the body to the pose at the next physics step; a kinematic body sweeps there.
  void MovePosition(Vector3 position);
  void MoveRotation(Quaternion rotation);

  void AddForce(Vector3 force, ForceMode mode = ForceMode::Force);
  void AddTorque(Vector3 torque, ForceMode mode = ForceMode::Force);
  void AddForceAtPosition(Vector3 force, Vector3 position, ForceMode mode = ForceMode::Force);

  bool IsSleeping() const;
  void Sleep();
  void WakeUp();

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsWorld;
  // Stores a setting and tells the world when it changed.
  template <class T>
  void ChangeSetting(T& field, T value);

  float _mass = 1.0f;
  float _drag = 0.0f;
  float _angularDrag = 0.05f;
  bool _isKinematic = false;
  bool _useGravity = true;
  int _constraints = RigidbodyConstraints::None;
  RigidbodyInterpolation _interpolation = RigidbodyInterpolation::None;
  CollisionDetectionMode _collisionDetectionMode = CollisionDetectionMode::Discrete;
  float _maxAngularVelocity = 7.0f;
  // Kept while the body is outside the world, applied when it enters.
  Vector3 _velocity;
  Vector3 _angularVelocity;
  BodyProxy* _proxy = nullptr;
};

}  // namespace engine
