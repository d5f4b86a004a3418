/*
 * Keeps timed events sorted, with _next marking the first one not yet fed. FeedUntil moves the
 * mark forward and passes due events to Input, which applies them at its next BeginFrame.
 */
#include "platform/input/scripted_input.h"

#include <algorithm>

namespace engine {

void ScriptedInput::KeyPress(double at, KeyCode key) {
  Add({Event::Kind::KeyDown, at, {}, key});
  Add({Event::Kind::KeyUp, at, {}, key});
}

void ScriptedInput::Add(const Event& event) {
  // Searching from _next on means an event added with a time already past is still fed, at the
  // next FeedUntil.
  auto after = std::upper_bound(_events.begin() + static_cast<std::ptrdiff_t>(_next), _events.end(), event.at,
                                [](double at, const Event& e) { return at < e.at; });
  _events.insert(after, event);
}

void ScriptedInput::FeedUntil(double time) {
  // The margin absorbs rounding: ten steps of 0.1 add up to just under 1.0, yet an event at 1.0
  // fires.
  for (; _next < _events.size() && _events[_next].at <= time + 1e-9; ++_next) {
    const Event& e = _events[_next];
    switch (e.kind) {
      case Event::Kind::PointerDown: Input::FeedPointerButton(0, true, e.position); break;
      case Event::Kind::PointerUp: Input::FeedPointerButton(0, false, e.position); break;
      case Event::Kind::PointerMove: Input::FeedPointerMove(e.position); break;
      case Event::Kind::KeyDown: Input::FeedKey(e.key, true); break;
      case Event::Kind::KeyUp: Input::FeedKey(e.key, false); break;
    }
  }
}

void ScriptedInput::Clear() {
  _events.clear();
  _next = 0;
}

}  // namespace engine
