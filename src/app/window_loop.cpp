#include "app/window_loop.h"

#include <chrono>
#include <csignal>
#include <cstdio>
#include <random>
#include <thread>

#include "app/background_pause.h"
#include "app/replay_recorder.h"
#include "app/run_setup.h"
#include "platform/clock/clock.h"
#include "platform/core/debug.h"
#include "platform/core/run_report.h"
#include "platform/core/trace.h"
#include "platform/input/gamepad.h"
#include "platform/prefs/player_prefs.h"
#include "platform/scene/application.h"
#include "platform/scene/player_loop.h"
#include "platform/window/window.h"

namespace spire {

namespace {
using Clock = std::chrono::steady_clock;
// Xvfb and some drivers have no vsync, so the loop paces itself.
constexpr auto kFramePeriod = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / 60.0));

// Ctrl-C or a polite kill closes the game like the window's close button, so the store is saved.
volatile std::sig_atomic_t g_stopSignal = 0;
void OnStopSignal(int) { g_stopSignal = 1; }

// Taken while the program is loaded, before main: the start a player waits from.
const Clock::time_point g_processStart = Clock::now();

double Milliseconds(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

std::string SaveProblem() {
  if (!engine::PlayerPrefs::IsOpen()) return "the preference store could not be opened";
  if (engine::PlayerPrefs::IsReadOnly()) return "the data folder cannot be written";
  return engine::PlayerPrefs::FirstSaveError();
}

int Fail(const std::string& reason) {
  std::fprintf(stderr, "spiredash: %s\n", reason.c_str());
  engine::Trace::Close();
  return 1;
}
}  // namespace

int RunPlay(const CommandLine& cl) {
  ReplayRecorder recorder;
  const auto startClock = std::chrono::system_clock::now();
  // A recorded run reads its clock from its frames' time, as a replay will.
  if (cl.recordPath.empty())
    engine::Clock::UseSystemClock();
  else
    engine::Clock::Simulate(startClock);
  // Lets a window run (screenshots under a virtual display) be played by the autoplayer.
  engine::RunOptions::autoplay = cl.autoplay;
  std::string error;
  if (!cl.tracePath.empty() && !engine::Trace::Open(cl.tracePath, &error)) {
    std::fprintf(stderr, "spiredash: %s\n", error.c_str());
    return 2;
  }
  if (!cl.recordPath.empty() && !recorder.Open(cl.recordPath, &error)) {
    std::fprintf(stderr, "spiredash: %s\n", error.c_str());
    engine::Trace::Close();
    return 2;
  }
  const uint64_t seed = cl.seed.value_or(std::random_device{}());
  if (!PrepareRun(cl, false, seed, &error)) return Fail(error);
  engine::WindowOptions options;
  options.width = cl.windowWidth;
  options.height = cl.windowHeight;
  options.fullscreen = cl.fullscreen;
  options.screenshotDir = cl.screenshotDir;
  options.screenshotEvery = cl.screenshotEvery;
  if (!engine::Window::Open(options, &error)) {
    FinishRun();
    return Fail("cannot open the window: " + error);
  }
  InstallFacilities(false);
  if (recorder.isOpen()) recorder.Start(cl, seed, startClock);
  if (!LoadFirstScene(0, &error)) {
    FinishRun();
    engine::Window::Close();
    return Fail(error);
  }

  std::signal(SIGINT, OnStopSignal);
  std::signal(SIGTERM, OnStopSignal);
  auto last = Clock::now();
  auto next = last + kFramePeriod;
  bool firstPicture = true;
  bool savingWarned = false;  // the player is told once
  while (!engine::Application::quitRequested()) {
    auto workStart = Clock::now();
    recorder.BeginInput();
    engine::Window::PumpEvents();
    const auto away = WaitWhileInBackground([] { return g_stopSignal != 0; });
    last += away;
    workStart += away;
    engine::Gamepad::Poll();
    if (g_stopSignal) engine::Application::Quit();
    if (engine::Application::quitRequested()) break;
    auto now = Clock::now();
    const float dt = std::chrono::duration<float>(now - last).count();
    recorder.RunFrame(dt);
    last = now;
    auto workEnd = Clock::now();
    engine::Window::SwapBuffers();
    if (engine::Trace::IsOpen()) {
      // The frame's own work: not the swap, which may wait for the display, nor the pacing sleep. The first
      // frame also says how long the player waited for a picture.
      nlohmann::json fields = {{"ms", Milliseconds(workEnd - workStart)}};
      if (firstPicture) fields["startup_ms"] = Milliseconds(Clock::now() - g_processStart);
      engine::Trace::Emit("frame", fields);
    }
    if (firstPicture) OpenDevices();
    firstPicture = false;
    if (!savingWarned && !engine::PlayerPrefs::CanSave()) {
      engine::Debug::LogWarning("Progress cannot be saved: " + SaveProblem());
      savingWarned = true;
    }
    std::this_thread::sleep_until(next);
    // After a long stall start pacing afresh instead of racing to catch up.
    next = std::max(next + kFramePeriod, Clock::now());
  }
  FinishRun();
  engine::Window::Close();
  engine::Trace::Close();
  if (!recorder.Close(&error)) return Fail(error);
  return 0;
}

}  // namespace spire
