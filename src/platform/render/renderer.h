#pragma once
// The render phase of the player loop: draws every enabled renderer through Camera::main(), then the
// overlays (the interface), then takes screenshots. The OpenGL back end runs when the window is open;
// otherwise a null back end draws nothing (effects still simulate in their components).
#include <cstdint>
#include <functional>
#include <string>

namespace engine {

struct RenderOptions {
  std::string screenshotDir;  // empty: no screenshots
  int screenshotEvery = 0;    // also one every N frames (needs screenshotDir); 0: only on request (F12)
};

struct RenderStats {
  int drawCalls = 0;
  int triangles = 0;
  int frames = 0;
  int screenshots = 0;
};

class Renderer {
 public:
  // Hooks into LoopPhase::Render: OpenGL when Window::IsOpen(), the null back end otherwise.
  // Window::Open calls it for the window build; calling again replaces the options and back end.
  static bool Install(const RenderOptions& options, std::string* error = nullptr);
  static void Uninstall();
  static bool isInstalled();
  static bool isHeadless();
  static const RenderOptions& options();

  // Drawn after the 3D passes in drawable pixels; returns an id for RemoveOverlay. An overlay may add or
  // remove overlays while it draws; one added then first draws in the next frame.
  static uint64_t AddOverlay(std::function<void(int drawableWidth, int drawableHeight)> overlay);
  static void RemoveOverlay(uint64_t id);

  // Takes a screenshot into the screenshot folder after this frame's drawing (F12).
  static void RequestScreenshot();
  // Path of the last screenshot written, empty before the first.
  static const std::string& lastScreenshot();
  static const RenderStats& stats();

  // Draws the frame now (the render phase calls it; tools and benchmarks may too).
  static void RenderFrame();
};

}  // namespace engine
