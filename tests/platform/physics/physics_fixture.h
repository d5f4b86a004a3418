/*
 * Gives each test a physics world that is reset on both sides of it, after the base scene is set
 * up and again after it is torn down. Tests derive from the fixture and build objects through its
 * static helpers. They can then attach the recorder to one of those objects and read back which
 * contacts it heard, in order. The entries name the other object, not the one that carries the
 * recorder.
 */
#pragma once
// Headless scene with a clean physics world, plus helpers that build bodies and record contacts.
#include <string>
#include <vector>

#include "platform/physics/box_collider.h"
#include "platform/physics/collision.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"
#include "support/headless_scene.h"

namespace physics_test {

// Writes every contact message its object hears, as "Kind:otherName".
class ContactRecorder : public engine::Component {
 public:
  std::vector<std::string> log;
  int Count(const std::string& entry) const {
    int n = 0;
    for (auto& e : log) n += e == entry;
    return n;
  }
  void OnTriggerEnter(engine::Collider* other) override { log.push_back("TriggerEnter:" + other->name()); }
  // Counted, not logged, so the log holds only changes of contact and can be compared whole
  // however many steps a test runs.
  void OnTriggerStay(engine::Collider*) override { ++stays; }
  void OnTriggerExit(engine::Collider* other) override { log.push_back("TriggerExit:" + other->name()); }
  void OnCollisionEnter(const engine::Collision& c) override {
    log.push_back("CollisionEnter:" + c.collider->name());
    // Overwritten by each new collision, so it holds the last one entered.
    lastEnter = c;
  }
  void OnCollisionExit(const engine::Collision& c) override { log.push_back("CollisionExit:" + c.collider->name()); }
  int stays = 0;
  engine::Collision lastEnter;
};

class PhysicsScene : public testing_support::HeadlessScene {
 protected:
  void SetUp() override {
    HeadlessScene::SetUp();
    engine::Physics::Reset();
  }
  void TearDown() override {
    HeadlessScene::TearDown();
    engine::Physics::Reset();
  }

  static engine::GameObject* Box(const char* name, engine::Vector3 position, engine::Vector3 size,
                                 bool trigger = false) {
    auto* go = engine::GameObject::Create(name);
    go->transform().SetPosition(position);
    auto* box = go->AddComponent<engine::BoxCollider>();
    box->SetSize(size);
    // Called for solid boxes too, so the flag never rests on the collider's default.
    box->SetIsTrigger(trigger);
    return go;
  }
  static engine::GameObject* Ball(const char* name, engine::Vector3 position, float radius) {
    auto* go = engine::GameObject::Create(name);
    go->transform().SetPosition(position);
    go->AddComponent<engine::SphereCollider>()->SetRadius(radius);
    return go;
  }
  // Returns the new component, not the object it was added to.
  static engine::Rigidbody* Body(engine::GameObject* go, bool kinematic) {
    auto* rb = go->AddComponent<engine::Rigidbody>();
    rb->SetIsKinematic(kinematic);
    return rb;
  }
};

}  // namespace physics_test
