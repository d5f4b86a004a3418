// A headless race: one full level (the player's autoplayer against one bot) in frames and levels per
// second (building the level timed apart), with each race frame split two ways: its physics phase
// against the rest of the frame, and all the time spent in the physics engine (the steps, and the
// queries, body changes and interpolation the game asks for between them) against the game's own
// logic. Beside it the cost of stepping the idle race scene and of the physics step of a race at rest.
// Memory is read from /proc.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/command_line.h"
#include "app/run_setup.h"
#include "platform/clock/clock.h"
#include "platform/core/run_options.h"
#include "platform/physics/physics.h"
#include "platform/physics/physics_meter.h"
#include "platform/prefs/player_prefs.h"
#include "platform/scene/player_loop.h"
#include "platform/scene/scene_manager.h"
#include "race/flow/game_manager.h"
#include "race/finish/level_complete_detector.h"
#include "race/flow/level_manager.h"

namespace {

constexpr float FrameTime = 1.0f / 60.0f;
constexpr int RaceSceneIndex = 1;
// level_04: the player's lane and one bot lane, with an obstacle.
constexpr int BenchLevelIndex = 3;
constexpr int MaxFramesPerLevel = 600 * 60;

double ResidentMegabytes() {
  long pages = 0, resident = 0;
  if (FILE* f = std::fopen("/proc/self/statm", "r")) {
    if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
    std::fclose(f);
  }
  return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// Boots the real game headless once per process, in a fresh data folder.
void BootOnce() {
  static bool booted = false;
  if (booted) return;
  booted = true;
  char dir[] = "/tmp/spire_bench_XXXXXX";
  spire::CommandLine cl;
  cl.command = spire::Command::Sim;
  cl.dataDir = mkdtemp(dir);
  cl.seed = 1;
  engine::RunOptions::headless = true;
  engine::Clock::Simulate(engine::Clock::TimePoint(std::chrono::system_clock::now()));
  std::string error;
  if (!spire::PrepareRun(cl, true, 1, &error)) {
    std::fprintf(stderr, "bench_race: %s\n", error.c_str());
    std::exit(1);
  }
  spire::InstallFacilities(true);
  if (!spire::LoadFirstScene(0, &error)) {
    std::fprintf(stderr, "bench_race: %s\n", error.c_str());
    std::exit(1);
  }
  // Through the boot scene into the race.
  for (int i = 0; i < 10; ++i) engine::PlayerLoop::Step(FrameTime);
}

// Loads the race scene on the bench level; with autoplay the race starts at the autoplayer's first tap.
void LoadBenchLevel(bool autoplay) {
  engine::RunOptions::autoplay = autoplay;
  engine::PlayerPrefs::SetInt(spire::LevelManager::CurrentLevelKey, BenchLevelIndex);
  engine::SceneManager::LoadScene(RaceSceneIndex);
  engine::PlayerLoop::Step(FrameTime);
  engine::PlayerLoop::Step(FrameTime);
}

// Plays the loaded level until the race is decided; the frames it took. The result panel and the click
// that builds the next level are not race frames. Kept out of line so a profiler can collect just it.
[[gnu::noinline]] int PlayToEnd() {
  int frames = 0;
  auto decided = [] {
    spire::LevelCompleteDetector* detector = spire::LevelCompleteDetector::Instance();
    return detector && detector->IsGameOver();
  };
  while (!decided() && frames < MaxFramesPerLevel) {
    engine::PlayerLoop::Step(FrameTime);
    ++frames;
  }
  return frames;
}

void BM_RaceLevel(benchmark::State& state) {
  BootOnce();
  long long frames = 0;
  double rssFirst = 0.0;
  double loadSeconds = 0.0;
  engine::PhysicsMeter::Reset();
  const auto started = std::chrono::steady_clock::now();
  double pausedSeconds = 0.0;
  for (auto _ : state) {
    // Building the level is not a race frame: timed apart, as load_ms.
    state.PauseTiming();
    auto start = std::chrono::steady_clock::now();
    LoadBenchLevel(true);
    const double load = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    loadSeconds += load;
    pausedSeconds += load;
    state.ResumeTiming();
    engine::PhysicsMeter::on = true;
    frames += PlayToEnd();
    engine::PhysicsMeter::on = false;
    if (rssFirst == 0.0) rssFirst = ResidentMegabytes();
  }
  state.counters["frames_per_s"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
  state.counters["levels_per_s"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["frames_per_level"] = static_cast<double>(frames) / static_cast<double>(state.iterations());
  state.counters["load_ms"] = loadSeconds * 1000.0 / static_cast<double>(state.iterations());
  // Per race frame, in wall-clock microseconds: the whole frame, its physics steps (with the contact
  // callbacks they deliver: the frame's physics phase), and the rest.
  const double raceSeconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count() - pausedSeconds;
  const double perFrame = 1e6 / static_cast<double>(frames);
  state.counters["frame_us"] = raceSeconds * perFrame;
  state.counters["physics_us"] = engine::PhysicsMeter::StepSeconds() * perFrame;
  state.counters["game_us"] = (raceSeconds - engine::PhysicsMeter::StepSeconds()) * perFrame;
  // The physics engine's whole share (the step with the contact callbacks it delivers, and everything
  // asked of the engine between steps) and the game logic that is left.
  state.counters["engine_us"] = engine::PhysicsMeter::Seconds() * perFrame;
  state.counters["logic_us"] = (raceSeconds - engine::PhysicsMeter::Seconds()) * perFrame;
  state.counters["rss_mb_first_level"] = rssFirst;
  state.counters["rss_mb_end"] = ResidentMegabytes();
}
BENCHMARK(BM_RaceLevel)->Unit(benchmark::kMillisecond);
// A run of 100 levels: resident memory must stay flat between the first level and the last.
BENCHMARK(BM_RaceLevel)->Iterations(100)->Unit(benchmark::kMillisecond);

// The race scene with its level loaded and idle before the start: the frame cost of everything around
// the race itself.
void BM_IdleRaceSceneFrame(benchmark::State& state) {
  BootOnce();
  LoadBenchLevel(false);
  for (int i = 0; i < 120; ++i) engine::PlayerLoop::Step(FrameTime);
  for (auto _ : state) engine::PlayerLoop::Step(FrameTime);
  state.counters["frames_per_s"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_IdleRaceSceneFrame)->Unit(benchmark::kMicrosecond);

// One physics step of a race in progress (bodies of both lanes, knives and balls), without the game.
void BM_RacePhysicsStep(benchmark::State& state) {
  BootOnce();
  LoadBenchLevel(true);
  for (int i = 0; i < 300; ++i) engine::PlayerLoop::Step(FrameTime);
  for (auto _ : state) engine::Physics::Simulate(spire::GameManager::BasePhysicsStep);
  // At 60 frames per second a frame holds 0.833 steps of 0.02 s on average.
  state.counters["steps_per_s"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_RacePhysicsStep)->Unit(benchmark::kMicrosecond);

}  // namespace
