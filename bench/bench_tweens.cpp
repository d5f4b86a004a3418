// Cost of stepping many running tweens once (what the frame loop pays per frame).
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/scene/game_object.h"
#include "platform/scene/scene_manager.h"
#include "platform/tween/dotween.h"
#include "platform/tween/transform_tweens.h"

namespace {
// The tweens are made before the timed loop, so only stepping them counts. Each iteration advances
// all of them by one frame of 1/60 s.
void BM_StepTransformTweens(benchmark::State& state) {
  int count = static_cast<int>(state.range(0));
  for (int i = 0; i < count; ++i) {
    auto& t = engine::GameObject::Create("t")->transform();
    // Endless loops keep every tween running for the whole measurement. A single 5 s pass would
    // end after about 300 steps, and later iterations would time an empty list.
    engine::DOMove(t, {1, 2, 3}, 5.0f).SetLoops(-1, engine::LoopType::Yoyo);
  }
  for (auto _ : state) engine::DOTween::ManualUpdate(1.0f / 60.0f, 1.0f / 60.0f);
  state.SetItemsProcessed(state.iterations() * count);
  // The tweens go before the transforms they move are torn down with the scene.
  engine::DOTween::Clear();
  engine::SceneManager::Shutdown();
}
BENCHMARK(BM_StepTransformTweens)->Arg(100)->Arg(1000);

void BM_StepSequences(benchmark::State& state) {
  int count = static_cast<int>(state.range(0));
  // Sized once and never grown, because the lambdas below keep raw pointers into it. Each sequence
  // owns two neighbouring floats: i = 3 uses values[6] and values[7].
  std::vector<float> values(static_cast<size_t>(count) * 2);
  for (int i = 0; i < count; ++i) {
    float* a = &values[static_cast<size_t>(i) * 2];
    float* b = a + 1;
    engine::Sequence seq = engine::DOTween::Sequence();
    seq.Append(engine::DOTween::To([a] { return *a; }, [a](float v) { *a = v; }, 1.0f, 0.5f))
        .AppendInterval(0.25f)
        .Join(engine::DOTween::To([b] { return *b; }, [b](float v) { *b = v; }, 1.0f, 0.5f))
        .AppendCallback([] {})
        .SetLoops(-1);
  }
  for (auto _ : state) engine::DOTween::ManualUpdate(1.0f / 60.0f, 1.0f / 60.0f);
  state.SetItemsProcessed(state.iterations() * count);
  // Must run before values goes out of scope, as the stored getters and setters still point into
  // it.
  engine::DOTween::Clear();
}
BENCHMARK(BM_StepSequences)->Arg(100)->Arg(1000);
}  // namespace
