// Cost of rendering every clip (the window build does it on a thread of its own after start-up).
#include <benchmark/benchmark.h>

#include "platform/audio/sound_library.h"

static void BM_RenderAllClips(benchmark::State& state) {
  for (auto _ : state)
    for (const auto& clip : engine::SoundLibrary::MakeClips()) benchmark::DoNotOptimize(clip->samples().data());
}
BENCHMARK(BM_RenderAllClips)->Unit(benchmark::kMillisecond);
