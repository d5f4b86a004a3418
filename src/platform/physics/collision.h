#pragma once
// What a collision callback is told about the contact: the other side, contact points, speeds.
#include <array>

#include "platform/math/vector.h"

namespace engine {

class Collider;
class Rigidbody;
class GameObject;
class Transform;

struct ContactPoint {
  Vector3 point;             // world space, on the other collider's surface
  Vector3 normal;            // world space, pointing from the other collider towards this one
  float separation = 0.0f;   // negative when penetrating
  Collider* thisCollider = nullptr;
  Collider* otherCollider = nullptr;
};

struct Collision {
  static constexpr int MaxContacts = 4;

  Collider* collider = nullptr;     // the other collider
  Rigidbody* rigidbody = nullptr;   // the other collider's body, or null when it is static
  GameObject* gameObject = nullptr; // the other collider's object
  Transform* transform = nullptr;
  Vector3 relativeVelocity;         // the other body's velocity minus this one's, at the first contact
  Vector3 impulse;                  // total impulse the solver applied this step (world space)
  std::array<ContactPoint, MaxContacts> contacts{};
  int contactCount = 0;

  const ContactPoint& GetContact(int index) const { return contacts[index]; }
};

}  // namespace engine
