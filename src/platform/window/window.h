#pragma once
// The desktop window of the window build: SDL2 with an OpenGL 3.3 core context.
// Its event pump feeds Input and the Application notifications; headless runs never open it.
#include <string>

namespace engine {

struct WindowOptions {
  int width = 540;
  int height = 960;
  bool fullscreen = false;
  std::string title = "Spire Dash";
  std::string screenshotDir;  // `--screenshot-dir`: F12 (and every N frames) writes PNGs here
  int screenshotEvery = 0;    // `--screenshot-every N`
};

class Window {
 public:
  // Opens the window and its GL context and installs the OpenGL renderer (Renderer::Install).
  // False with a reason when no display is available.
  static bool Open(const WindowOptions& options, std::string* error);
  static bool IsOpen();
  // Minimised, hidden or without the input focus: the player is elsewhere and the game waits.
  static bool InBackground();
  // Handles pending SDL events: input, resize (updates Screen), focus, minimise (pause), close
  // (Application::Quit), F12 (Renderer::RequestScreenshot).
  static void PumpEvents();
  static void SwapBuffers();
  // Uninstalls the renderer and closes the window.
  static void Close();
  static int DrawableWidth();
  static int DrawableHeight();
};

}  // namespace engine
