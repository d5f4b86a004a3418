#include "platform/window/x11_error_guard.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>

namespace engine::X11ErrorGuard {

namespace {

XErrorHandler g_previous = nullptr;
bool g_installed = false;
bool g_windowLost = false;
bool g_betweenFrames = false;

int OnXError(Display* display, XErrorEvent* error) {
  // Xlib's default handler exits the process; a gone window is an ordinary way for the game to end.
  // Only errors met between frames or after the loss are swallowed: one met while Mesa draws would
  // leave Mesa working on a drawable it believes is there.
  bool windowError = error->error_code == BadWindow || error->error_code == BadDrawable;
  if (windowError && (g_betweenFrames || g_windowLost)) {
    g_windowLost = true;
    return 0;
  }
  return g_previous ? g_previous(display, error) : 0;
}

}  // namespace

BetweenFrames::BetweenFrames() : _outer(g_betweenFrames) { g_betweenFrames = true; }
BetweenFrames::~BetweenFrames() { g_betweenFrames = _outer; }

void Install() {
  if (!g_installed) g_previous = XSetErrorHandler(OnXError);
  g_installed = true;
  g_windowLost = false;
}

bool WindowLost(SDL_Window* window) {
  if (!g_installed) return false;
  // Errors arrive asynchronously; a round trip makes the one from last frame's swap show now, before
  // anything is drawn into a drawable that no longer exists (Mesa's software rasteriser corrupts its
  // heap then).
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!g_windowLost && SDL_GetWindowWMInfo(window, &info) && info.subsystem == SDL_SYSWM_X11) {
    BetweenFrames span;
    // A request that names the window fails at once when it is gone; an idle round trip would not.
    XWindowAttributes attributes;
    XGetWindowAttributes(info.info.x11.display, info.info.x11.window, &attributes);
    XSync(info.info.x11.display, False);
  }
  return g_windowLost;
}

void DestroyWindow(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  bool x11 = g_installed && SDL_GetWindowWMInfo(window, &info) && info.subsystem == SDL_SYSWM_X11;
  BetweenFrames span;
  SDL_DestroyWindow(window);
  if (x11) XSync(info.info.x11.display, False);
}

}  // namespace engine::X11ErrorGuard
