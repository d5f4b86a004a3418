// Cost of synthesising every clip at start-up (the budget is well under 50 ms).
#include <benchmark/benchmark.h>

#include "platform/audio/sound_library.h"

static void BM_SynthesizeAllClips(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(engine::SoundLibrary::Synthesize());
}
BENCHMARK(BM_SynthesizeAllClips)->Unit(benchmark::kMillisecond);
