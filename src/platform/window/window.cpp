/*
 * Owns the single SDL window with its GL context and turns SDL events into calls on Input,
 * Application and Renderer. One state record carries it all: Open fills it, PumpEvents keeps it
 * current, and Close swaps in a fresh one so that Open can run again. Positions are passed on in
 * drawable pixels counted from the bottom, so Screen must hold the current drawable size before
 * events are translated. After the event queue is drained, the window is tested for loss, which
 * ends in a quit.
 */
#include "platform/window/window.h"

#include <SDL.h>

#include <cstring>
#include <string>
#include <unordered_map>

#include "platform/core/debug.h"
#include "platform/input/input.h"
#include "platform/render/renderer.h"
#include "platform/scene/application.h"
#include "platform/window/x11_error_guard.h"

namespace engine {

namespace {

struct State {
  SDL_Window* window = nullptr;
  SDL_GLContext context = nullptr;
  bool minimised = false;
  bool hidden = false;
  bool focused = true;  // a window manager may never say it gave focus; only a loss counts
  std::unordered_map<SDL_FingerID, int> fingers;  // SDL ids are 64-bit; the game sees small ids
  int nextFinger = 0;
};

State g;

// Uses the drawable size because on a high-DPI display it can exceed the window size that SDL
// reports mouse positions in.
void UpdateScreenSize() {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(g.window, &w, &h);
  Screen::width = w;
  Screen::height = h;
}

// Window coordinates (y down) to drawable pixels with y from the bottom.
Vector2 ToPixels(int x, int y) {
  int ww = 1, wh = 1;
  SDL_GetWindowSize(g.window, &ww, &wh);
  // For a 540 by 960 window with a 1080 by 1920 drawable both factors are 2, so a click at (100,
  // 200) becomes (200, 1520). The floor of 1 avoids a division by zero.
  float sx = static_cast<float>(Screen::width) / std::max(1, ww);
  float sy = static_cast<float>(Screen::height) / std::max(1, wh);
  return {x * sx, Screen::height - y * sy};
}

// Leaves `out` unset when it returns false, so callers must check the result before using the key.
bool MapKey(SDL_Keycode key, KeyCode& out) {
  switch (key) {
    case SDLK_ESCAPE: out = KeyCode::Escape; return true;
    case SDLK_AC_BACK: out = KeyCode::AndroidBack; return true;
    case SDLK_F12: out = KeyCode::F12; return true;
    case SDLK_SPACE: out = KeyCode::Space; return true;
    case SDLK_RETURN: out = KeyCode::Return; return true;
    case SDLK_BACKSPACE: out = KeyCode::Backspace; return true;
    case SDLK_l: out = KeyCode::L; return true;
    case SDLK_o: out = KeyCode::O; return true;
    default: return false;
  }
}

// A button without a mapping gives -1, which PumpEvents drops.
int MapButton(Uint8 button) {
  switch (button) {
    case SDL_BUTTON_LEFT: return 0;
    case SDL_BUTTON_RIGHT: return 1;
    case SDL_BUTTON_MIDDLE: return 2;
    default: return -1;
  }
}

// Numbers restart only once no finger is down. With fingers 0 and 1 down, lifting 0 and touching
// again gives 2, so an id is not reused while another touch goes on. The release itself still
// returns the finger's number, as it is copied before the entry is erased.
int FingerId(SDL_FingerID id, bool release) {
  auto it = g.fingers.find(id);
  int small = it != g.fingers.end() ? it->second : (g.fingers[id] = g.nextFinger++);
  if (release) {
    g.fingers.erase(id);
    if (g.fingers.empty()) g.nextFinger = 0;
  }
  return small;
}

void HandleWindowEvent(const SDL_WindowEvent& e) {
  switch (e.event) {
    case SDL_WINDOWEVENT_SIZE_CHANGED:
      UpdateScreenSize();
      break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
      g.focused = true;
      Application::NotifyFocus(true);
      break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
      g.focused = false;
      // The release of a button held while the player switched away goes to another window.
      if (Input::GetMouseButton(0)) Input::FeedPointerButton(0, false, Input::mousePosition());
      Application::NotifyFocus(false);
      break;
    case SDL_WINDOWEVENT_HIDDEN:
      g.hidden = true;
      break;
    case SDL_WINDOWEVENT_SHOWN:
      g.hidden = false;
      break;
    case SDL_WINDOWEVENT_MINIMIZED:
      // The pause is reported only on a change of state, so a repeated event does not notify
      // twice.
      if (!g.minimised) Application::NotifyPause(true);
      g.minimised = true;
      break;
    case SDL_WINDOWEVENT_RESTORED:
    // A minimised window can come back straight to maximised, so this ends the pause as well.
    case SDL_WINDOWEVENT_MAXIMIZED:
      if (g.minimised) Application::NotifyPause(false);
      g.minimised = false;
      break;
    case SDL_WINDOWEVENT_CLOSE:
      Application::Quit();
      break;
    default:
      break;
  }
}

// The SDL drivers that show a window on the displays the environment names, comma-separated.
std::string OnScreenDrivers() {
  std::string drivers;
  // A variable that is set but empty counts as unset. With both set the result is "x11,wayland",
  // and SDL tries them in that order.
  auto add = [&drivers](const char* variable, const char* driver) {
    const char* value = SDL_getenv(variable);
    if (!value || !*value) return;
    if (!drivers.empty()) drivers += ',';
    drivers += driver;
  };
  add("DISPLAY", "x11");
  add("WAYLAND_DISPLAY", "wayland");
  return drivers;
}

// Without a display that answers, SDL falls back to its offscreen driver: a window nobody sees and a
// game that runs until it is killed. So only on-screen drivers are tried, unless SDL_VIDEODRIVER says.
bool InitVideo(std::string* error) {
  const bool driverChosen = SDL_getenv("SDL_VIDEODRIVER") != nullptr;
  if (!driverChosen) {
    const std::string drivers = OnScreenDrivers();
    if (drivers.empty()) {
      if (error) *error = "no display (neither DISPLAY nor WAYLAND_DISPLAY is set)";
      return false;
    }
    // The hint has to be in place before the video subsystem starts, since that is when SDL picks
    // its driver.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, drivers.c_str());
  }
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) return true;
  if (error) {
    // SDL's own message is kept when the driver was chosen by hand or DISPLAY is empty; otherwise
    // naming the display that did not answer tells the user more.
    const char* display = SDL_getenv("DISPLAY");
    *error = driverChosen || !display || !*display ? std::string("SDL video: ") + SDL_GetError()
                                                   : std::string("no display answers at DISPLAY=") + display;
  }
  return false;
}

}  // namespace

bool Window::Open(const WindowOptions& options, std::string* error) {
  // A second call succeeds without doing anything, so its options are ignored.
  if (g.window) return true;
  // Must be called before any cleanup, because later SDL calls can replace the text that
  // SDL_GetError returns.
  auto fail = [error](const std::string& what) {
    if (error) *error = what + ": " + SDL_GetError();
    return false;
  };
  if (!InitVideo(error)) return false;
  const char* driver = SDL_GetCurrentVideoDriver();
  if (driver && std::strcmp(driver, "x11") == 0) X11ErrorGuard::Install();
  // SDL reads these attributes when it creates the window and the context, so they must be set
  // before both.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  g.window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                              std::max(1, options.width), std::max(1, options.height), flags);
  if (!g.window) {
    fail("window");
    // Close would not do this: it leaves the video subsystem alone when there is neither a window
    // nor a context.
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return false;
  }
  g.context = SDL_GL_CreateContext(g.window);
  if (!g.context) {
    fail("OpenGL 3.3 core context");
    Close();
    return false;
  }
  SDL_GL_MakeCurrent(g.window, g.context);
  SDL_GL_SetSwapInterval(1);  // best effort; the window loop paces itself where there is no vsync
  UpdateScreenSize();
  RenderOptions render;
  render.screenshotDir = options.screenshotDir;
  render.screenshotEvery = options.screenshotEvery;
  std::string renderError;
  if (!Renderer::Install(render, &renderError)) {
    if (error) *error = "renderer: " + renderError;
    Close();
    return false;
  }
  return true;
}

bool Window::IsOpen() { return g.window != nullptr; }
bool Window::InBackground() { return g.window && (g.minimised || g.hidden || !g.focused); }

void Window::PumpEvents() {
  if (!g.window) return;
  // Lives until the function returns, so an X error about a vanished window that arrives meanwhile
  // is recorded as a loss instead of going to the previous handler.
  X11ErrorGuard::BetweenFrames betweenFrames;
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_QUIT:
        Application::Quit();
        break;
      case SDL_WINDOWEVENT:
        HandleWindowEvent(e.window);
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP: {
        if (e.button.which == SDL_TOUCH_MOUSEID) break;  // touches arrive as finger events
        int button = MapButton(e.button.button);
        if (button >= 0) Input::FeedPointerButton(button, e.type == SDL_MOUSEBUTTONDOWN, ToPixels(e.button.x, e.button.y));
        break;
      }
      case SDL_MOUSEMOTION:
        if (e.motion.which != SDL_TOUCH_MOUSEID) Input::FeedPointerMove(ToPixels(e.motion.x, e.motion.y));
        break;
      case SDL_FINGERDOWN:
      case SDL_FINGERUP:
      case SDL_FINGERMOTION: {
        bool up = e.type == SDL_FINGERUP;
        TouchPhase phase = e.type == SDL_FINGERDOWN ? TouchPhase::Began : up ? TouchPhase::Ended : TouchPhase::Moved;
        // SDL gives finger positions as fractions of the window with y down: y = 0.25 on a
        // drawable 1920 high becomes 1440 from the bottom.
        Vector2 p{e.tfinger.x * Screen::width, (1.0f - e.tfinger.y) * Screen::height};
        Input::FeedTouch(FingerId(e.tfinger.fingerId, up), phase, p);
        break;
      }
      case SDL_KEYDOWN:
      case SDL_KEYUP: {
        // Key repeats are dropped, so holding a key feeds one press, and holding F12 asks for one
        // screenshot.
        if (e.key.repeat) break;
        KeyCode key;
        if (!MapKey(e.key.keysym.sym, key)) break;
        bool down = e.type == SDL_KEYDOWN;
        Input::FeedKey(key, down);
        if (down && key == KeyCode::F12) Renderer::RequestScreenshot();
        break;
      }
      case SDL_TEXTINPUT:
        Input::FeedText(e.text.text);
        break;
      default:
        break;
    }
  }
  // Once a quit is requested the test passes no more, so later pumps do not repeat the warning.
  if (X11ErrorGuard::WindowLost(g.window) && !Application::quitRequested()) {
    Debug::LogWarning("The window was destroyed; closing the game.");
    Application::Quit();
  }
}

void Window::SwapBuffers() {
  if (g.window) SDL_GL_SwapWindow(g.window);
}

void Window::Close() {
  // Takes things down in the reverse order of Open: renderer, context, window, video subsystem. A
  // headless renderer is left installed.
  if (Renderer::isInstalled() && !Renderer::isHeadless()) Renderer::Uninstall();
  if (g.context) SDL_GL_DeleteContext(g.context);
  if (g.window) X11ErrorGuard::DestroyWindow(g.window);
  // The pointers still hold their old values here and serve only as flags that Open got this far;
  // a Close with nothing open must not shut down video.
  if (g.window || g.context) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  g = State{};
}

// Zero without a window, whatever size Screen still holds.
int Window::DrawableWidth() { return g.window ? Screen::width : 0; }
int Window::DrawableHeight() { return g.window ? Screen::height : 0; }

}  // namespace engine
