// Cost of one player-loop frame over objects that carry an Update component (ns per object per frame).
#include <benchmark/benchmark.h>

#include "platform/scene/application.h"
#include "platform/scene/game_object.h"
#include "platform/scene/player_loop.h"
#include "platform/scene/scene_manager.h"
#include "platform/scene/time.h"

namespace {

using namespace engine;

class Mover : public Component {
 public:
  void Update() override { transform().Translate(Vector3(0.0f, 0.01f * Time::deltaTime, 0.0f)); }
};

// The loop's own cost: an Update that only counts.
class Counter : public Component {
 public:
  void Update() override { ++updates; }
  int updates = 0;
};

template <class T>
void BM_FrameWithUpdateObjects(benchmark::State& state) {
  SceneManager::Shutdown();
  Time::Reset();
  const int count = static_cast<int>(state.range(0));
  for (int i = 0; i < count; ++i) GameObject::Create("Object")->AddComponent<T>();
  for (int i = 0; i < 10; ++i) PlayerLoop::Step(1.0f / 60.0f);

  for (auto _ : state) PlayerLoop::Step(1.0f / 60.0f);

  // Seconds per object per frame; printed with an SI prefix ("5.2n" is 5.2 ns).
  state.counters["per_object_frame"] =
      benchmark::Counter(count, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  SceneManager::Shutdown();
}
BENCHMARK_TEMPLATE(BM_FrameWithUpdateObjects, Mover)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK_TEMPLATE(BM_FrameWithUpdateObjects, Counter)->Arg(1000)->Unit(benchmark::kMicrosecond);

// Looking a component up by a base class, past components of other classes, and missing: what the
// interface layout and the race code do many times a frame (ns per lookup).
class Shape : public Component {};
class Ring : public Shape {};
template <int N>
class Filler : public Component {};

void BM_GetComponentByBase(benchmark::State& state) {
  SceneManager::Shutdown();
  GameObject* obj = GameObject::Create("Object");
  obj->AddComponent<Filler<0>>();
  obj->AddComponent<Filler<1>>();
  obj->AddComponent<Filler<2>>();
  obj->AddComponent<Filler<3>>();
  obj->AddComponent<Ring>();
  for (auto _ : state) {
    benchmark::DoNotOptimize(obj->GetComponent<Shape>());
    benchmark::DoNotOptimize(obj->GetComponent<Mover>());
  }
  state.counters["per_lookup"] =
      benchmark::Counter(2, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  SceneManager::Shutdown();
}
BENCHMARK(BM_GetComponentByBase);

// Building a knife-shaped hierarchy in one instantiation and destroying it at the next frame's end: the
// scene runtime's share of every throw (ns per knife, frame included).
void BM_BuildAndDestroyKnifeShape(benchmark::State& state) {
  SceneManager::Shutdown();
  Time::Reset();
  const char* children[] = {"Mesh", "Blade", "Guard", "Handle", "Edge", "Hole", "Trail", "Sparks", "Fire",
                            "FeverTrail", "LoadingAreaPoint", "ObstacleDetector", "BallDetector",
                            "DangerousAreaDetector"};
  for (auto _ : state) {
    GameObject* root = nullptr;
    {
      InstantiateScope scope;
      root = GameObject::Create("Knife");
      root->AddComponent<Filler<0>>();
      root->AddComponent<Filler<1>>();
      for (const char* name : children) GameObject::Create(name, &root->transform())->AddComponent<Filler<2>>();
      root->AddComponent<Filler<3>>();
      root->AddComponent<Mover>();
      root->AddComponent<Counter>();
      root->AddComponent<Ring>();
      root->AddComponent<Shape>();
    }
    PlayerLoop::Step(1.0f / 60.0f);
    GameObject::Destroy(root);
    PlayerLoop::Step(1.0f / 60.0f);
  }
  SceneManager::Shutdown();
}
BENCHMARK(BM_BuildAndDestroyKnifeShape);

}  // namespace
