#include "app/sim_loop.h"

#include <cmath>
#include <cstdio>

#include "app/input_script.h"
#include "app/replay_player.h"
#include "app/run_setup.h"
#include "platform/clock/clock.h"
#include "platform/core/run_options.h"
#include "platform/core/run_report.h"
#include "platform/core/trace.h"
#include "platform/prefs/player_prefs.h"
#include "platform/scene/application.h"
#include "platform/scene/player_loop.h"
#include "platform/scene/time.h"
#include "platform/ui/ui.h"

namespace spire {

namespace {
constexpr int kDefaultFrames = 600;
// A `--levels` run that has not finished its levels after this many game seconds each is stuck.
constexpr double kMaxSecondsPerLevel = 600.0;

int Fail(int status, const std::string& reason) {
  std::fprintf(stderr, "spiredash: %s\n", reason.c_str());
  engine::Trace::Close();
  return status;
}
}  // namespace

long long SimFrameBudget(const CommandLine& cl) {
  if (cl.frames) return *cl.frames;
  if (cl.seconds) return static_cast<long long>(std::ceil(*cl.seconds * cl.fps - 1e-9));
  if (cl.levels) return static_cast<long long>(*cl.levels * kMaxSecondsPerLevel * cl.fps);
  return kDefaultFrames;
}

int RunSim(const CommandLine& cl) {
  engine::RunOptions::headless = true;
  engine::RunOptions::autoplay = cl.autoplay;
  engine::RunOptions::levelsRequested = cl.levels.value_or(0);

  InputScript script;
  ReplayPlayer replay;
  std::string error;
  if (!cl.scriptPath.empty() && !script.Load(cl.scriptPath, &error)) return Fail(2, error);
  if (!cl.replayPath.empty() && !replay.Load(cl, &error)) return Fail(2, error);
  if (!cl.tracePath.empty() && !engine::Trace::Open(cl.tracePath, &error)) return Fail(2, error);
  // Fixed start time so the same command gives the same run. Without --now the run starts on the current
  // whole second: stored times keep whole seconds, so where in a second a run began would change how much
  // time away it finds.
  const auto thisSecond = std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now());
  engine::Clock::Simulate(replay.loaded() ? replay.start() : cl.now.value_or(engine::Clock::TimePoint(thisSecond)));
  if (!PrepareRun(replay.loaded() ? replay.arguments() : cl, true, 1, &error)) return Fail(1, error);
  if (replay.loaded()) replay.RestoreStart();
  InstallFacilities(true);
  InputScript::clickHook = [](const std::string& path) { return engine::UI::Click(path); };
  if (!LoadFirstScene(cl.scene, &error)) {
    FinishRun();
    return Fail(2, error);
  }

  const double dt = 1.0 / cl.fps;
  const long long budget = replay.loaded() ? static_cast<long long>(replay.frameCount()) : SimFrameBudget(cl);
  for (long long frame = 0; frame < budget && !engine::Application::quitRequested(); ++frame) {
    if (replay.loaded()) {
      engine::PlayerLoop::Step(replay.FeedFrame(static_cast<size_t>(frame)));
      continue;
    }
    script.FeedUntil((frame + 1) * dt);
    engine::PlayerLoop::Step(static_cast<float>(dt));
    if (cl.levels && engine::RunReport::LevelCount() >= *cl.levels) break;
  }
  if (replay.loaded()) replay.FeedEnd();
  FinishRun();

  int status = 0;
  if (cl.levels && engine::RunReport::LevelCount() < *cl.levels) {
    std::fprintf(stderr, "spiredash: only %d of %d levels finished in %.0f s of game time\n",
                 engine::RunReport::LevelCount(), *cl.levels, engine::Time::time);
    status = 1;
  }
  if (!cl.reportPath.empty() && !engine::RunReport::Write(cl.reportPath, &error)) {
    std::fprintf(stderr, "spiredash: %s\n", error.c_str());
    status = 1;
  }
  // The run plays on past failed writes, and says so at its end.
  if (int failed = engine::PlayerPrefs::FailedSaveCount()) {
    std::fprintf(stderr, "spiredash: %d %s of the preference store failed; the first: %s\n", failed,
                 failed == 1 ? "save" : "saves", engine::PlayerPrefs::FirstSaveError().c_str());
    status = 1;
  }
  engine::Trace::Close();
  if (!engine::Trace::WriteError().empty()) {
    std::fprintf(stderr, "spiredash: %s\n", engine::Trace::WriteError().c_str());
    status = 1;
  }
  return status;
}

}  // namespace spire
