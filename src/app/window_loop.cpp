#include "app/window_loop.h"

#include <chrono>
#include <csignal>
#include <cstdio>
#include <random>
#include <thread>

#include "app/run_setup.h"
#include "platform/clock/clock.h"
#include "platform/core/run_report.h"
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
}  // namespace

int RunPlay(const CommandLine& cl) {
  engine::Clock::UseSystemClock();
  // Lets a window run (screenshots under a virtual display) be played by the autoplayer.
  engine::RunOptions::autoplay = cl.autoplay;
  std::string error;
  if (!PrepareRun(cl, false, std::random_device{}(), &error)) {
    std::fprintf(stderr, "spiredash: %s\n", error.c_str());
    return 1;
  }
  engine::WindowOptions options;
  options.width = cl.windowWidth;
  options.height = cl.windowHeight;
  options.fullscreen = cl.fullscreen;
  options.screenshotDir = cl.screenshotDir;
  options.screenshotEvery = cl.screenshotEvery;
  if (!engine::Window::Open(options, &error)) {
    FinishRun();
    std::fprintf(stderr, "spiredash: cannot open the window: %s\n", error.c_str());
    return 1;
  }
  InstallFacilities(false);
  if (!LoadFirstScene(0, &error)) {
    FinishRun();
    engine::Window::Close();
    std::fprintf(stderr, "spiredash: %s\n", error.c_str());
    return 1;
  }

  std::signal(SIGINT, OnStopSignal);
  std::signal(SIGTERM, OnStopSignal);
  auto last = Clock::now();
  auto next = last + kFramePeriod;
  while (!engine::Application::quitRequested()) {
    engine::Window::PumpEvents();
    if (g_stopSignal) engine::Application::Quit();
    if (engine::Application::quitRequested()) break;
    auto now = Clock::now();
    engine::PlayerLoop::Step(std::chrono::duration<float>(now - last).count());
    last = now;
    engine::Window::SwapBuffers();
    std::this_thread::sleep_until(next);
    // After a long stall start pacing afresh instead of racing to catch up.
    next = std::max(next + kFramePeriod, Clock::now());
  }
  FinishRun();
  engine::Window::Close();
  return 0;
}

}  // namespace spire
