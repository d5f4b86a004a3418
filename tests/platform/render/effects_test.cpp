// Particles, trails and the effect pool, stepped headless.
#include <gtest/gtest.h>

#include "platform/core/debug.h"
#include "platform/core/run_options.h"
#include "platform/render/effects_pool.h"
#include "platform/render/particle_system.h"
#include "platform/render/trail_renderer.h"
#include "platform/scene/game_object.h"
#include "support/headless_scene.h"

using namespace engine;

namespace {

// Steps particle systems, trails and the effects pool through a headless scene and checks how many
// particles, points or instances exist afterwards. The particle and trail tests set up a
// component, advance the clock with Step or StepSeconds, then read counts that follow from rates,
// lifetimes and frames of 1/60 s. Particle tests get their system from MakeSystem and override its
// settings before playing it. Tests about destruction watch the object through Ref, which turns
// false once its target is gone.
class Effects : public testing_support::HeadlessScene {
 protected:
  // With the rate at zero, particles come only from bursts or Emit calls unless a test sets a
  // rate, and equal lifetime bounds make them all die at the same age, so counts can be exact.
  static ParticleSystem* MakeSystem(GameObject* parent = nullptr) {
    GameObject* obj = GameObject::Create("Sparks", parent ? &parent->transform() : nullptr);
    auto* ps = obj->AddComponent<ParticleSystem>();
    ps->PlayOnAwake = false;
    ps->RateOverTime = 0;
    ps->StartLifetime = {0.5f, 0.5f};
    return ps;
  }
};

}  // namespace

TEST_F(Effects, BurstsFireOncePerCycleAndParticlesDieAfterTheirLifetime) {
  ParticleSystem* ps = MakeSystem();
  ps->Duration = 1.0f;
  ps->Bursts = {{0.0f, 12}, {0.25f, 5}};
  ps->Play();
  Step(1);  // t = 1/60: first burst
  EXPECT_EQ(ps->particleCount(), 12);
  StepSeconds(0.25f);  // second burst at 0.25 s
  EXPECT_EQ(ps->particleCount(), 17);
  // Time is now about 0.57 s: the 12 from the first frame are past 0.5 s of age, while the 5 from
  // about 0.25 s live until about 0.75 s.
  StepSeconds(0.3f);   // the first burst (0.5 s lifetime) is gone
  EXPECT_EQ(ps->particleCount(), 5);
  StepSeconds(0.5f);   // the loop starts a second cycle with its bursts again
  EXPECT_GE(ps->particleCount(), 12);
}

TEST_F(Effects, EmissionRateStopAndClear) {
  ParticleSystem* ps = MakeSystem();
  ps->RateOverTime = 60;
  // Nothing dies within the test's first 1.5 s, so the count equals the number emitted: 60 per
  // second for 1 s, give or take one at a frame boundary.
  ps->StartLifetime = {5, 5};
  ps->Play();
  StepSeconds(1.0f);
  EXPECT_NEAR(ps->particleCount(), 60, 1);
  ps->Stop();
  EXPECT_FALSE(ps->isEmitting());
  int before = ps->particleCount();
  StepSeconds(0.5f);
  EXPECT_EQ(ps->particleCount(), before);  // no new ones, the old ones live on
  EXPECT_TRUE(ps->IsAlive());
  ps->Clear();
  Step();
  EXPECT_EQ(ps->particleCount(), 0);
  EXPECT_FALSE(ps->IsAlive());
  // An idle system leaves the frame's pass; particles emitted into it still age and die.
  Step(2);
  ps->StartLifetime = {0.5f, 0.5f};
  ps->Emit(3);
  Step();
  EXPECT_EQ(ps->particleCount(), 3);
  StepSeconds(0.6f);
  EXPECT_EQ(ps->particleCount(), 0);
  ps->Play();
  StepSeconds(0.2f);
  EXPECT_GT(ps->particleCount(), 0) << "playing again emits again";
}

TEST_F(Effects, PlayAndStopReachChildSystems) {
  ParticleSystem* root = MakeSystem();
  ParticleSystem* child = MakeSystem(&root->gameObject());
  child->Bursts = {{0, 4}};
  root->Play();
  EXPECT_TRUE(child->isPlaying());
  Step();
  EXPECT_EQ(child->particleCount(), 4);
  // No Step follows, so the child's particles must vanish within the call; the plain Stop() used
  // above leaves living particles alone.
  root->Stop(true, true);
  EXPECT_EQ(child->particleCount(), 0);
  EXPECT_FALSE(child->isPlaying());
}

TEST_F(Effects, PlayDetachedLeavesTheParentAndDestroysItselfLater) {
  GameObject* part = GameObject::Create("Part");
  part->transform().SetPosition({1, 2, 3});
  ParticleSystem* ps = MakeSystem(part);
  ps->Bursts = {{0, 3}};
  Ref<GameObject> effect = &ps->gameObject();
  ps->PlayDetached(3.0f);
  EXPECT_EQ(ps->transform().parent(), nullptr);
  // The effect sat at its parent's origin, so keeping the world position means taking over the
  // parent's (1, 2, 3) when detaching.
  EXPECT_EQ(ps->transform().position(), Vector3(1, 2, 3));
  GameObject::Destroy(part);
  StepSeconds(2.9f);
  EXPECT_TRUE(effect);
  StepSeconds(0.2f);
  EXPECT_FALSE(effect);
}

TEST_F(Effects, TrailPointsFollowTheObjectAndExpire) {
  GameObject* knife = GameObject::Create("Knife");
  auto* trail = knife->AddComponent<TrailRenderer>();
  trail->Time = 0.2f;
  // Each 0.5 move exceeds this distance, so all six frames add a point, and six frames last only
  // 0.1 s, too short for the 0.2 s expiry.
  trail->MinVertexDistance = 0.1f;
  for (int i = 0; i < 6; ++i) {
    knife->transform().SetPosition({0, 0, i * 0.5f});
    Step();
  }
  EXPECT_EQ(trail->positionCount(), 6);
  Step(30);  // standing still: no new points, the old ones expire
  EXPECT_LE(trail->positionCount(), 1);
  const Mesh& ribbon = trail->BuildMesh({10, 0, 0});
  EXPECT_EQ(ribbon.Vertices.size(), trail->points().size() * 2);
}

TEST_F(Effects, HeadlessTrailsKeepNoPointsButKeepTheirSettings) {
  GameObject* knife = GameObject::Create("Knife");
  auto* trail = knife->AddComponent<TrailRenderer>();
  RunOptions::headless = true;
  for (int i = 0; i < 6; ++i) {
    knife->transform().SetPosition({0, 0, i * 0.5f});
    Step();
  }
  // The flag is static and outlives this test's objects, so it is put back before the checks.
  RunOptions::headless = false;
  EXPECT_EQ(trail->positionCount(), 0);
  EXPECT_TRUE(trail->Emitting);
}

TEST_F(Effects, PoolReusesFreedInstancesByKey) {
  GameObject* host = GameObject::Create("Pool");
  auto* pool = host->AddComponent<EffectsPool>();
  ASSERT_EQ(EffectsPool::Instance(), pool);
  int built = 0;
  // The last argument prebuilds one instance, so the factory runs before any Take. It captures a
  // local by reference and may run only while this test body does.
  pool->Register("CartoonyFightAction2", [&built] {
    ++built;
    GameObject* obj = GameObject::Create("Spark");
    obj->AddComponent<ParticleSystem>();
    return obj;
  }, 1);
  EXPECT_EQ(built, 1);
  EXPECT_EQ(pool->FreeCount("CartoonyFightAction2"), 1);

  GameObject* a = pool->Take("CartoonyFightAction2", {1, 0, 0}, Quaternion::identity());
  GameObject* b = pool->Take("CartoonyFightAction2", {2, 0, 0}, Quaternion::identity());
  EXPECT_EQ(built, 2);  // the pool was empty for the second one
  EXPECT_TRUE(a->activeSelf());
  EXPECT_EQ(b->transform().position(), Vector3(2, 0, 0));
  pool->Free(a);
  pool->Free(a);  // twice: parked once
  EXPECT_FALSE(a->activeSelf());
  EXPECT_EQ(pool->FreeCount("CartoonyFightAction2"), 1);
  EXPECT_EQ(pool->Take("CartoonyFightAction2", {}, Quaternion::identity()), a);
  EXPECT_EQ(built, 2);
}

TEST_F(Effects, PoolRejectsUnknownKeysAndDestroysStrangers) {
  auto* pool = GameObject::Create("Pool")->AddComponent<EffectsPool>();
  std::vector<std::string> errors;
  Debug::SetListener([&errors](LogLevel level, std::string_view text) {
    if (level == LogLevel::Error) errors.emplace_back(text);
  });
  EXPECT_EQ(pool->Take("Nope", {}, Quaternion::identity()), nullptr);
  // The listener refers to the local vector, so it is removed before that goes out of scope.
  Debug::SetListener(nullptr);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("Nope"), std::string::npos);
  Ref<GameObject> stranger = GameObject::Create("Stranger");
  pool->Free(stranger.Get());
  Step();
  EXPECT_FALSE(stranger);
}
