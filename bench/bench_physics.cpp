// One physics step of a race-sized scene (two lanes: 2 poles, 80 kinematic knives, 2 bouncing balls,
// 10 moving kinematic obstacles, 12 triggers), through our layer and with the same bodies in bare Bullet.
// Both find the same pairs; ours also syncs transforms, writes bodies back and delivers the messages.
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <cmath>
#include <memory>
#include <vector>

#include "platform/physics/box_collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene_manager.h"

namespace {

using namespace engine;

// Both benchmarks share this step length and the layout helpers below, so a change made here
// reaches the two worlds alike and keeps their timings comparable.
constexpr float Step = 0.02f;
constexpr int Lanes = 2, KnivesPerLane = 40, ObstaclesPerLane = 5, TriggersPerLane = 6;
// 25 steps of 0.02 s make 0.5 s of simulated time. The step counters are raised before the test,
// so the first impulse falls on step 25, not on the first step.
constexpr int JumpEvery = 25;  // steps between the balls' jump impulses
constexpr float JumpImpulse = 6.0f;

float LaneX(int lane) { return lane * 6.0f; }
Vector3 KnifePosition(int lane, int i) { return {LaneX(lane), 0.5f + i * 1.0f, -1.77f}; }
Vector3 BallStart(int lane) { return {LaneX(lane), 3.0f, -1.77f}; }
// Trigger 0 spans heights 3.5 to 4.5 and depths -2.5 to 0.5, while knives reach from -2.37 to
// -1.17 in depth. The knives at 3.5 and 4.5 therefore overlap it from the start.
Vector3 TriggerPosition(int lane, int i) { return {LaneX(lane), 4.0f + i * 6.0f, -1.0f}; }
// Obstacles circle their pole, each at its own height.
Vector3 ObstaclePosition(int lane, int i, int step) {
  // The obstacles turn at 2 radians per simulated second, a lap in about 157 steps, and i puts
  // neighbours one radian apart. At step 0 obstacle 0 stands at LaneX + 2 with z 0.
  float a = step * Step * 2.0f + i;
  return {LaneX(lane) + 2.0f * std::cos(a), 6.0f + i * 7.0f, 2.0f * std::sin(a)};
}
// These are full edge lengths. A pole 90 high centred at 45 runs from 0 to 90, and BareBullet
// halves the sizes before it makes its shapes.
const Vector3 KnifeSize{0.3f, 0.08f, 1.2f}, PoleSize{1.0f, 90.0f, 1.0f}, ObstacleSize{1.0f, 0.5f, 1.0f},
    TriggerSize{3.0f, 1.0f, 3.0f};
constexpr float BallRadius = 0.35f;

void OurLayer(benchmark::State& state) {
  // Google Benchmark may call this function several times while it looks for an iteration count,
  // so the scene is emptied first; otherwise the bodies of earlier calls would add up.
  SceneManager::Shutdown();
  Physics::Reset();
  // This makes only a collider. Poles and triggers stay that way, while knives and obstacles get a
  // kinematic Rigidbody from the caller, which is why the object is returned.
  auto box = [](Vector3 at, Vector3 size, bool trigger) {
    GameObject* go = GameObject::Create("Box");
    go->transform().SetPosition(at);
    auto* c = go->AddComponent<BoxCollider>();
    c->SetSize(size);
    c->SetIsTrigger(trigger);
    return go;
  };
  std::vector<Rigidbody*> balls;
  std::vector<GameObject*> obstacles;
  for (int lane = 0; lane < Lanes; ++lane) {
    box({LaneX(lane), 45.0f, 0.0f}, PoleSize, false);
    for (int i = 0; i < KnivesPerLane; ++i)
      box(KnifePosition(lane, i), KnifeSize, false)->AddComponent<Rigidbody>()->SetIsKinematic(true);
    for (int i = 0; i < ObstaclesPerLane; ++i) {
      GameObject* o = box(ObstaclePosition(lane, i, 0), ObstacleSize, false);
      o->AddComponent<Rigidbody>()->SetIsKinematic(true);
      obstacles.push_back(o);
    }
    for (int i = 0; i < TriggersPerLane; ++i) box(TriggerPosition(lane, i), TriggerSize, true);
    GameObject* ball = GameObject::Create("Ball");
    ball->transform().SetPosition(BallStart(lane));
    ball->AddComponent<SphereCollider>()->SetRadius(BallRadius);
    balls.push_back(ball->AddComponent<Rigidbody>());
  }
  int step = 0;
  for (auto _ : state) {
    ++step;
    // Obstacles were pushed lane by lane, so division gives the lane and the remainder the place
    // in it: index 7 is lane 1, obstacle 2. Filling the vector in another order would break this.
    for (size_t i = 0; i < obstacles.size(); ++i)
      obstacles[i]->transform().SetPosition(ObstaclePosition(static_cast<int>(i) / ObstaclesPerLane,
                                                             static_cast<int>(i) % ObstaclesPerLane, step));
    if (step % JumpEvery == 0)
      for (Rigidbody* b : balls) b->AddForce(Vector3::up() * JumpImpulse, ForceMode::Impulse);
    Physics::Simulate(Step);
  }
  SceneManager::Shutdown();
}

void BareBullet(benchmark::State& state) {
  // The world keeps pointers to these four objects, so they are declared before it and outlive it.
  btDefaultCollisionConfiguration configuration;
  btCollisionDispatcher dispatcher(&configuration);
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world(&dispatcher, &broadphase, &solver, &configuration);
  world.setGravity(btVector3(0, -9.81f, 0));
  // With this off, Bullet skips the bounding box update of sleeping bodies, which is part of what
  // the sleeping variant saves.
  world.setForceUpdateAllAabbs(false);
  std::vector<std::unique_ptr<btCollisionShape>> shapes;
  std::vector<std::unique_ptr<btCollisionObject>> objects;
  auto halfExtents = [](Vector3 s) { return btVector3(s.x * 0.5f, s.y * 0.5f, s.z * 0.5f); };
  auto at = [](Vector3 p) { return btTransform(btQuaternion::getIdentity(), btVector3(p.x, p.y, p.z)); };
  auto addStatic = [&](Vector3 p, Vector3 size, bool trigger) {
    // Collision objects hold plain pointers to their shapes, so this vector owns the shapes for
    // the whole run. Its growth moves the owning pointers, not the shapes.
    shapes.push_back(std::make_unique<btBoxShape>(halfExtents(size)));
    auto o = std::make_unique<btCollisionObject>();
    o->setCollisionShape(shapes.back().get());
    o->setWorldTransform(at(p));
    // Triggers must meet kinematic bodies (Bullet's default groups keep static and kinematic apart),
    // so the bare world finds the same pairs our layer reports.
    if (trigger) o->setCollisionFlags(o->getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE);
    if (trigger)
      world.addCollisionObject(o.get(), btBroadphaseProxy::SensorTrigger,
                               btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
    else
      world.addCollisionObject(o.get(), btBroadphaseProxy::StaticFilter,
                               btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
    objects.push_back(std::move(o));
  };
  auto addKinematic = [&](Vector3 p, Vector3 size) {
    shapes.push_back(std::make_unique<btBoxShape>(halfExtents(size)));
    // Mass 0 and no motion state: the pose comes from m_startWorldTransform, and later from
    // setWorldTransform for the obstacles.
    btRigidBody::btRigidBodyConstructionInfo info(0.0f, nullptr, shapes.back().get());
    info.m_startWorldTransform = at(p);
    auto body = std::make_unique<btRigidBody>(info);
    body->setCollisionFlags(body->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
    body->setActivationState(DISABLE_DEACTIVATION);
    // Bullet pairs two bodies only if the mask of each admits the group of the other. This mask
    // drops static and kinematic groups, so knives ignore poles, obstacles and one another, yet
    // still meet the balls and the SensorTrigger group.
    world.addRigidBody(body.get(), btBroadphaseProxy::KinematicFilter,
                       btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter ^ btBroadphaseProxy::KinematicFilter);
    btRigidBody* raw = body.get();
    objects.push_back(std::move(body));
    return raw;
  };
  std::vector<btRigidBody*> balls, obstacles, knives;
  for (int lane = 0; lane < Lanes; ++lane) {
    addStatic({LaneX(lane), 45.0f, 0.0f}, PoleSize, false);
    for (int i = 0; i < KnivesPerLane; ++i) knives.push_back(addKinematic(KnifePosition(lane, i), KnifeSize));
    for (int i = 0; i < ObstaclesPerLane; ++i) obstacles.push_back(addKinematic(ObstaclePosition(lane, i, 0), ObstacleSize));
    for (int i = 0; i < TriggersPerLane; ++i) addStatic(TriggerPosition(lane, i), TriggerSize, true);
    shapes.push_back(std::make_unique<btSphereShape>(BallRadius));
    btVector3 inertia;
    // A dynamic body needs its inertia worked out from shape and mass; left at zero, contacts
    // could not make the ball spin.
    shapes.back()->calculateLocalInertia(1.0f, inertia);
    btRigidBody::btRigidBodyConstructionInfo info(1.0f, nullptr, shapes.back().get(), inertia);
    info.m_startWorldTransform = at(BallStart(lane));
    auto ball = std::make_unique<btRigidBody>(info);
    world.addRigidBody(ball.get());
    balls.push_back(ball.get());
    objects.push_back(std::move(ball));
  }
  // Variant 1 lets the knives, which never move, sleep after a first step, as our layer does.
  world.stepSimulation(Step, 0, Step);
  // The knives were given DISABLE_DEACTIVATION, which a plain setActivationState would not
  // replace, hence the forced call.
  if (state.range(0) == 1)
    for (btRigidBody* k : knives) k->forceActivationState(ISLAND_SLEEPING);
  int step = 0;
  for (auto _ : state) {
    ++step;
    for (size_t i = 0; i < obstacles.size(); ++i)
      obstacles[i]->setWorldTransform(at(ObstaclePosition(static_cast<int>(i) / ObstaclesPerLane,
                                                          static_cast<int>(i) % ObstaclesPerLane, step)));
    if (step % JumpEvery == 0)
      for (btRigidBody* b : balls) {
        b->applyCentralImpulse(btVector3(0, JumpImpulse, 0));
        // An impulse does not wake a body by itself. A ball that has come to rest and fallen
        // asleep would not move without this call.
        b->activate(true);
      }
    // Zero substeps tells Bullet to take one step of exactly the given length, so one pass of the
    // loop is one physics step.
    world.stepSimulation(Step, 0, Step);
  }
  // The objects and shapes are declared after the world and so are destroyed before it. Taking the
  // objects out first keeps the world from reaching freed memory in its own destructor.
  for (auto& o : objects) world.removeCollisionObject(o.get());
}

}  // namespace

BENCHMARK(OurLayer)->Unit(benchmark::kMicrosecond);
// 0: kinematic bodies always awake (Bullet's usual advice); 1: resting ones asleep.
BENCHMARK(BareBullet)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
