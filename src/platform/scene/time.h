#pragma once
// Frame clock read by game code; the player loop writes it.

namespace engine {

struct Time {
  static inline float deltaTime = 0.0f;          // scaled; the fixed step inside FixedUpdate
  static inline float unscaledDeltaTime = 0.0f;
  static inline float time = 0.0f;               // scaled game time since start
  static inline float unscaledTime = 0.0f;       // real time since start
  static inline float realtimeSinceStartup = 0.0f;
  static inline float timeScale = 1.0f;
  static inline float fixedDeltaTime = 0.02f;    // scaled step; the game shrinks it for slow motion
  static inline float fixedTime = 0.0f;
  static inline float fixedUnscaledDeltaTime = 0.02f;
  static inline float maximumDeltaTime = 1.0f / 3.0f;
  static inline int frameCount = 0;
  static inline bool inFixedTimeStep = false;

  // Back to the start-of-process state (tests and fresh sim runs).
  static void Reset() {
    deltaTime = unscaledDeltaTime = time = unscaledTime = realtimeSinceStartup = fixedTime = 0.0f;
    timeScale = 1.0f;
    fixedDeltaTime = fixedUnscaledDeltaTime = 0.02f;
    frameCount = 0;
    inFixedTimeStep = false;
  }
};

}  // namespace engine
