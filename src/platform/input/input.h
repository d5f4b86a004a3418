#pragma once
// Pointer (mouse or touch), keys and the screen, as the game reads them once per frame.
// Back ends (the SDL window, scripted input, the autoplayer) feed raw events; the loop's Input
// phase turns them into this frame's down/held/up state.
#include <functional>
#include <span>
#include <string>

#include "platform/math/vector.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = 0;
  Vector2 position;       // pixels, y from the bottom
  Vector2 deltaPosition;
  TouchPhase phase = TouchPhase::Began;
};

enum class KeyCode { Escape, AndroidBack, F12, Space, Return, Backspace, L, O, Count };

// One raw event as a back end fed it: what a replay records and feeds again.
struct InputEvent {
  enum class Kind { Button, Move, Touch, Key } kind = Kind::Move;
  int code = 0;  // button, finger id or key
  bool down = false;
  TouchPhase phase = TouchPhase::Began;
  Vector2 position;
};

struct Screen {
  static inline int width = 540;
  static inline int height = 960;
};

class Input {
 public:
  // Mouse button 0 is the primary pointer; a touch also presses button 0.
  static bool GetMouseButtonDown(int button);
  static bool GetMouseButton(int button);
  static bool GetMouseButtonUp(int button);
  static Vector2 mousePosition();
  static int touchCount();
  static Touch GetTouch(int index);
  static bool GetKeyDown(KeyCode key);
  static bool GetKey(KeyCode key);
  static bool GetKeyUp(KeyCode key);
  // Escape or the Android back key went down this frame.
  static bool BackKeyDown();
  // Text typed this frame (UTF-8), for input fields.
  static const char* inputString();

  // Raw events from back ends; take effect at the next Input phase.
  static void FeedPointerButton(int button, bool down, Vector2 position);
  static void FeedPointerMove(Vector2 position);
  static void FeedTouch(int fingerId, TouchPhase phase, Vector2 position);
  static void FeedKey(KeyCode key, bool down);
  static void FeedText(const char* utf8);
  // Any raw event; one naming no button or key is dropped.
  static void Feed(const InputEvent& event);
  // Events fed and not yet taken by an Input phase, oldest first; and the text typed since the last one.
  static std::span<const InputEvent> QueuedEvents();
  static const std::string& PendingText();

  // Is the pointer (or the given touch) over an interface element? Answered by the interface toolkit, once
  // a frame per pointer position: later questions in the frame get the first answer.
  static bool IsPointerOverUI(int pointerId = -1);
  static inline std::function<bool(Vector2 screenPosition)> pointerOverUIHook;
  // The toolkit's own hit test of this frame at `screenPosition`, kept as the frame's answer there.
  static void RememberPointerOverUI(Vector2 screenPosition, bool over);

  // Called by the player loop's Input phase (registered by Install).
  static void BeginFrame();
  static void Install();
  static void Reset();
};

}  // namespace engine
