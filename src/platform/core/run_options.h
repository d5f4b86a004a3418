#pragma once
// What a run was asked to do, for the game code that acts on it (`sim --autoplay`, `--levels`).

namespace engine {

struct RunOptions {
  static inline bool autoplay = false;    // `sim --autoplay`: the autoplayer plays the player's side
  static inline int levelsRequested = 0;  // `sim --levels N`; 0 when the run is bounded by time instead
  static inline bool headless = false;    // `sim`: no window, null back ends
};

}  // namespace engine
