/*
 * Owns the active render back end and runs one frame at a time through it. Install chooses the
 * back end and registers RenderFrame with the player loop; RenderFrame then draws the scene, calls
 * the overlays and saves a screenshot if one is due. That order puts the overlays into the
 * picture. The functions share a single State.
 */
#include "platform/render/renderer.h"

#include <cstdio>
#include <filesystem>
#include <vector>

#include "platform/core/debug.h"
#include "platform/render/render_backend.h"
#include "platform/scene/event.h"
#include "platform/scene/player_loop.h"
#include "platform/scene/time.h"
#include "platform/window/window.h"
#include "platform/input/input.h"

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

namespace engine {

namespace {

struct State {
  std::unique_ptr<RenderBackend> backend;
  RenderOptions options;
  // 0 while no render system is registered.
  int systemId = 0;
  Event<int, int> overlays;  // drawable width and height
  bool screenshotRequested = false;
  std::string lastScreenshot;
  RenderStats stats;
  std::vector<uint8_t> pixels;
};

// Never destroyed: at exit the GL context may already be gone, and the back end must not touch it.
State& S() {
  static State* state = new State;
  return *state;
}

void WriteScreenshot(int width, int height) {
  State& s = S();
  if (!s.backend->ReadPixels(width, height, s.pixels)) return;
  std::error_code ec;
  // The error code overload does not throw on failure; a folder that cannot be made shows up as a
  // failed write below.
  std::filesystem::create_directories(s.options.screenshotDir, ec);
  char name[64];
  // Frame 42 gives screenshot_000042.png, and a second shot with the same frame count overwrites
  // it.
  std::snprintf(name, sizeof name, "screenshot_%06d.png", Time::frameCount);
  std::string path = (std::filesystem::path(s.options.screenshotDir) / name).string();
  if (!stbi_write_png(path.c_str(), width, height, 4, s.pixels.data(), width * 4)) {
    Debug::LogError("Screenshot not written: " + path);
    return;
  }
  s.lastScreenshot = path;
  ++s.stats.screenshots;
  Debug::Log("Screenshot " + path);
}

}  // namespace

bool Renderer::Install(const RenderOptions& options, std::string* error) {
  State& s = S();
  // Built in a local first, so a failed GL start leaves the previous back end and options in
  // place.
  std::unique_ptr<RenderBackend> backend;
  if (Window::IsOpen()) {
    backend = CreateGlBackend(error);
    if (!backend) return false;
  } else {
    backend = CreateNullBackend();
  }
  s.backend = std::move(backend);
  s.options = options;
  // Registered once only; otherwise a second Install would draw each frame twice.
  if (!s.systemId) s.systemId = PlayerLoop::AddSystem(LoopPhase::Render, [] { RenderFrame(); });
  return true;
}

// Overlays, options and statistics stay for a later Install.
void Renderer::Uninstall() {
  State& s = S();
  if (s.systemId) PlayerLoop::RemoveSystem(s.systemId);
  s.systemId = 0;
  s.backend.reset();
  s.screenshotRequested = false;
}

bool Renderer::isInstalled() { return S().backend != nullptr; }
bool Renderer::isHeadless() { return !S().backend || S().backend->headless(); }
const RenderOptions& Renderer::options() { return S().options; }

uint64_t Renderer::AddOverlay(std::function<void(int, int)> overlay) {
  return S().overlays.Subscribe(nullptr, std::move(overlay));
}

void Renderer::RemoveOverlay(uint64_t id) { S().overlays.Remove(id); }

void Renderer::RequestScreenshot() { S().screenshotRequested = true; }
const std::string& Renderer::lastScreenshot() { return S().lastScreenshot; }
const RenderStats& Renderer::stats() { return S().stats; }

void Renderer::RenderFrame() {
  State& s = S();
  if (!s.backend) return;
  int width = Window::IsOpen() ? Window::DrawableWidth() : Screen::width;
  int height = Window::IsOpen() ? Window::DrawableHeight() : Screen::height;
  ++s.stats.frames;
  // Draw calls and triangles count one frame, while frames and screenshots keep adding up.
  s.stats.drawCalls = s.stats.triangles = 0;
  s.backend->DrawScene(width, height, s.stats);
  s.overlays.Invoke(width, height);
  // The test for > 0 must come first, as it also prevents a modulo by zero.
  bool every = s.options.screenshotEvery > 0 && Time::frameCount % s.options.screenshotEvery == 0;
  if (!s.options.screenshotDir.empty() && (s.screenshotRequested || every)) WriteScreenshot(width, height);
  // Cleared even without a screenshot folder, so an old request cannot fire later.
  s.screenshotRequested = false;
}

}  // namespace engine
