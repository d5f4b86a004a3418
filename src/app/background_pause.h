#pragma once
// While the window is minimised, hidden or without focus the game stands still: no frames run, so neither
// game nor real time passes for it, and its sound holds. Traced as `app.pause` and `app.resume`.
#include <chrono>
#include <functional>

namespace spire {

// Returns at once when the window is in front; else waits, pumping window events, until it is back, the
// game is closed or `stop` says so, and returns how long it waited, which the frame timing leaves out.
std::chrono::steady_clock::duration WaitWhileInBackground(const std::function<bool()>& stop);

}  // namespace spire
