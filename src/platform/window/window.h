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
};

class Window {
 public:
  // Opens the window and its GL context. False with a reason when no display is available.
  static bool Open(const WindowOptions& options, std::string* error);
  static bool IsOpen();
  // Handles pending SDL events: input, resize (updates Screen), focus, close (Application::Quit).
  static void PumpEvents();
  static void SwapBuffers();
  static void Close();
  static int DrawableWidth();
  static int DrawableHeight();
};

}  // namespace engine
