#include "app/background_pause.h"

#include <thread>

#include "platform/audio/audio_listener.h"
#include "platform/core/trace.h"
#include "platform/scene/application.h"
#include "platform/window/window.h"

namespace spire {

namespace {
// Often enough that the game is back as the player returns, rarely enough to cost nothing meanwhile.
constexpr auto kPollPeriod = std::chrono::milliseconds(50);
}  // namespace

std::chrono::steady_clock::duration WaitWhileInBackground(const std::function<bool()>& stop) {
  if (!engine::Window::InBackground()) return {};
  const auto start = std::chrono::steady_clock::now();
  const bool soundWasPaused = engine::AudioListener::pause();  // the game may hold its sound itself
  engine::AudioListener::SetPause(true);
  engine::Trace::Emit("app.pause");
  while (engine::Window::InBackground() && !engine::Application::quitRequested() && !stop()) {
    std::this_thread::sleep_for(kPollPeriod);
    engine::Window::PumpEvents();
  }
  engine::AudioListener::SetPause(soundWasPaused);
  const auto away = std::chrono::steady_clock::now() - start;
  engine::Trace::Emit("app.resume", {{"away_ms", std::chrono::duration<double, std::milli>(away).count()}});
  return away;
}

}  // namespace spire
