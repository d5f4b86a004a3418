// Effects and draw-list gathering in the steady state must not allocate: every heap allocation in
// this executable is counted.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/camera/camera.h"
#include "platform/render/draw_list.h"
#include "platform/render/effects_pool.h"
#include "platform/render/mesh_bender.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/render/primitive_mesh.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/text_mesh.h"
#include "platform/render/trail_renderer.h"
#include "platform/scene/time.h"
#include "support/counting_allocator.h"
#include "support/headless_scene.h"

namespace {

using namespace engine;

// Moves a trail in a circle, wobbles a bent knife, and takes and frees a pooled effect every frame.
class Animator : public Component {
 public:
  Ref<MeshBender> bender;
  Ref<EffectsPool> pool;
  void Update() override {
    float t = Time::time * 4.0f;
    transform().SetPosition({std::cos(t), 1, std::sin(t)});
    bender->SetAngle(std::sin(t) * 20.0f);
    pool->Free(pool->Take("CartoonyFightAction2", {0, 1, 0}, Quaternion::identity()));
  }
};

// Gathers the frame's draw calls the way the window build does, after LateUpdate.
class Gatherer : public Component {
 public:
  DrawList list;
  void LateUpdate() override {
    ViewParams view;
    if (ViewParams::FromMainCamera(view)) list.Build(view);
  }
};

class RenderSteadyAlloc : public testing_support::HeadlessScene {};

TEST_F(RenderSteadyAlloc, EffectsAndDrawListAllocateNothingOnceWarm) {
  GameObject* cameraObject = GameObject::Create("Main Camera");
  cameraObject->transform().SetPosition({0, 2, -8});
  cameraObject->AddComponent<Camera>();

  GameObject* knife = GameObject::Create("Knife");
  knife->AddComponent<MeshRenderer>(PrimitiveMesh::Box({0.1f, 0.3f, 1.5f}), Material::Create(ShaderKind::Lit));
  auto* bender = knife->AddComponent<MeshBender>();

  auto* pool = GameObject::Create("Pool")->AddComponent<EffectsPool>();
  pool->Register("CartoonyFightAction2", [] {
    GameObject* spark = GameObject::Create("Spark");
    spark->AddComponent<ParticleSystem>()->Bursts = {{0, 5}};
    return spark;
  }, 1);

  GameObject* comet = GameObject::Create("Comet");
  comet->AddComponent<TrailRenderer>()->Time = 0.5f;
  auto* animator = comet->AddComponent<Animator>();
  animator->bender = bender;
  animator->pool = pool;

  auto* sparks = GameObject::Create("Sparks")->AddComponent<ParticleSystem>();
  sparks->RateOverTime = 120;
  sparks->Bursts = {{0.1f, 20}};
  sparks->StartLifetime = {0.4f, 0.8f};
  GameObject::Create("Label")->AddComponent<TextMesh>()->SetText("x1.2 加载");
  GameObject::Create("Target")->AddComponent<SpriteRenderer>();
  auto* gatherer = GameObject::Create("Gatherer")->AddComponent<Gatherer>();

  Step(180);  // particle counts, trail points and buffers reach their steady sizes
  ASSERT_GT(gatherer->list.transparent().size(), 3u);
  EXPECT_EQ(testing_support::AllocationsDuring([] { Step(120); }), 0);
}

}  // namespace
