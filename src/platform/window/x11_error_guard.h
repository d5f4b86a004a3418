#pragma once
// Keeps X11 errors about a vanished window from ending the process inside Xlib, so a window destroyed
// by the display server (or a tool) still closes the game normally and the store gets saved.

namespace engine::X11ErrorGuard {

// Takes over Xlib's error handler; errors other than a missing window or drawable go to the old one.
void Install();
// True once an X request failed because our window or drawable is gone.
bool WindowLost();
// Gives Xlib its previous handler back.
void Uninstall();

}  // namespace engine::X11ErrorGuard
