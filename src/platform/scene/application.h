#pragma once
// Process-level notifications delivered to every live component: pause, focus and quit.
#include "platform/scene/event.h"

namespace engine {

class Application {
 public:
  static void NotifyPause(bool paused);
  static void NotifyFocus(bool focused);
  // Delivers OnApplicationQuit, raises `quitting` and asks the loop to stop.
  static void Quit();
  static bool isQuitting() { return _quitting; }
  static bool quitRequested() { return _quitRequested; }
  static void ResetForTests() { _quitting = _quitRequested = false; }
  static inline Event<> quitting;
  // Raised after a pause or focus notification reached the components (a replay recorder keeps them).
  static inline Event<bool> pauseNotified;
  static inline Event<bool> focusNotified;

 private:
  static inline bool _quitting = false;
  static inline bool _quitRequested = false;
};

}  // namespace engine
