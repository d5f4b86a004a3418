#include "platform/window/x11_error_guard.h"

#include <X11/Xlib.h>

namespace engine::X11ErrorGuard {

namespace {

XErrorHandler g_previous = nullptr;
bool g_installed = false;
bool g_windowLost = false;

int OnXError(Display* display, XErrorEvent* error) {
  // Xlib's default handler exits the process; a gone window is an ordinary way for the game to end.
  if (error->error_code == BadWindow || error->error_code == BadDrawable) {
    g_windowLost = true;
    return 0;
  }
  return g_previous ? g_previous(display, error) : 0;
}

}  // namespace

void Install() {
  if (g_installed) return;
  g_previous = XSetErrorHandler(OnXError);
  g_installed = true;
  g_windowLost = false;
}

bool WindowLost() { return g_windowLost; }

void Uninstall() {
  if (!g_installed) return;
  XSetErrorHandler(g_previous);
  g_previous = nullptr;
  g_installed = false;
}

}  // namespace engine::X11ErrorGuard
