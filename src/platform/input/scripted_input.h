#pragma once
// A timeline of pointer and key events fed into Input when their time comes: timed input for
// headless runs (sim --script) and the autoplayer.
#include <vector>

#include "platform/input/input.h"

namespace engine {

class ScriptedInput {
 public:
  struct Event {
    enum class Kind { PointerDown, PointerUp, PointerMove, KeyDown, KeyUp } kind;
    double at = 0.0;  // seconds on the clock given to FeedUntil
    Vector2 position; // pixels, y from the bottom (pointer events)
    KeyCode key = KeyCode::Escape;
  };

  void PointerDown(double at, Vector2 position) { Add({Event::Kind::PointerDown, at, position}); }
  void PointerUp(double at, Vector2 position) { Add({Event::Kind::PointerUp, at, position}); }
  void PointerMove(double at, Vector2 position) { Add({Event::Kind::PointerMove, at, position}); }
  // Down at `at`, up one frame later (the release is held back a frame by Input itself).
  void KeyPress(double at, KeyCode key);
  // Events keep time order; equal times keep the order they were added in.
  void Add(const Event& event);

  // Feeds every event due at `time` (inclusive) that was not fed yet.
  void FeedUntil(double time);
  bool finished() const { return _next == _events.size(); }
  void Clear();

 private:
  std::vector<Event> _events;
  size_t _next = 0;
};

}  // namespace engine
