#pragma once
// Keeps X11 errors about a vanished window from ending the process inside Xlib, so a window destroyed
// by the display server (or a tool) still closes the game normally and the store gets saved.

struct SDL_Window;

namespace engine::X11ErrorGuard {

// Takes over Xlib's error handler for the rest of the process (a destroyed window's errors can come
// as late as the display's close). Missing-window errors are swallowed when met in WindowLost's round
// trip or after it reported the loss; everything else goes to the old handler. Each call starts a new
// window's watch.
void Install();
// While alive, no GL drawing is under way, so a missing-window error can be noted and swallowed.
class BetweenFrames {
 public:
  BetweenFrames();
  ~BetweenFrames();
  BetweenFrames(const BetweenFrames&) = delete;
  BetweenFrames& operator=(const BetweenFrames&) = delete;

 private:
  bool _outer;
};

// Flushes the window's X requests and says whether one failed because the window or drawable is gone.
bool WindowLost(SDL_Window* window);
// Destroys the window and flushes at once, while this handler still answers: shutting SDL's video down
// puts back the handler that ends the process.
void DestroyWindow(SDL_Window* window);

}  // namespace engine::X11ErrorGuard
