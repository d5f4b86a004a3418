// A window destroyed behind the game's back (a tool, a crashed window manager) must end the loop like
// the close button, not kill the process inside Xlib. Needs a display; run under xvfb-run.
#include <gtest/gtest.h>

#include <cstring>

#include "platform/scene/application.h"
#include "platform/scene/player_loop.h"
#include "platform/window/window.h"
#include "support/headless_scene.h"

// Last: Xlib's macros (None, Bool, Status) would break the headers above.
#include <X11/Xlib.h>

using namespace engine;

namespace {

constexpr const char* kTitle = "window-close-test";

// Finds the top-level window with our title through a second, independent X connection.
::Window FindByTitle(Display* display, ::Window under) {
  char* name = nullptr;
  if (XFetchName(display, under, &name) && name) {
    bool match = std::strcmp(name, kTitle) == 0;
    XFree(name);
    if (match) return under;
  }
  ::Window root = 0, parent = 0, *children = nullptr;
  unsigned count = 0;
  ::Window found = 0;
  if (XQueryTree(display, under, &root, &parent, &children, &count)) {
    for (unsigned i = 0; i < count && !found; ++i) found = FindByTitle(display, children[i]);
    if (children) XFree(children);
  }
  return found;
}

void RunFrames(int frames) {
  for (int i = 0; i < frames && !Application::quitRequested(); ++i) {
    engine::Window::PumpEvents();
    if (Application::quitRequested()) break;
    PlayerLoop::Step(1.0f / 60.0f);
    engine::Window::SwapBuffers();
  }
}

class WindowClose : public testing_support::HeadlessScene {};

TEST_F(WindowClose, DestroyedWindowRequestsQuitInsteadOfEndingTheProcess) {
  WindowOptions options;
  options.title = kTitle;
  std::string error;
  if (!engine::Window::Open(options, &error)) GTEST_SKIP() << "no display: " << error;
  RunFrames(3);
  ASSERT_FALSE(Application::quitRequested());

  Display* other = XOpenDisplay(nullptr);
  ASSERT_NE(other, nullptr);
  ::Window target = FindByTitle(other, DefaultRootWindow(other));
  ASSERT_NE(target, 0u) << "the test window is not on the display";
  XDestroyWindow(other, target);
  XSync(other, False);
  XCloseDisplay(other);

  RunFrames(10);
  EXPECT_TRUE(Application::quitRequested());
  engine::Window::Close();
  EXPECT_FALSE(engine::Window::IsOpen());
}

}  // namespace
