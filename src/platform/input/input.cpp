/*
 * Queues raw events and turns them into state that holds for one frame. The Feed calls only store;
 * BeginFrame clears the last frame's edges, then applies queued events in order until one has to
 * wait. The getters read the result, so what is fed after BeginFrame shows a frame later. All of
 * it lives in one State without a lock, so feeding and reading belong on the same thread.
 */
#include "platform/input/input.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "platform/scene/player_loop.h"

namespace engine {

namespace {

constexpr int ButtonCount = 3;
constexpr int KeyCount = static_cast<int>(KeyCode::Count);

struct State {
  std::vector<InputEvent> queue;
  std::array<bool, ButtonCount> held{}, wentDown{}, wentUp{};
  std::array<bool, ButtonCount> mouseHeld{};  // the real mouse, apart from touches
  std::array<bool, KeyCount> keyHeld{}, keyDown{}, keyUp{};
  Vector2 pointer;
  std::vector<Touch> touches;
  std::string text, pendingText;
  bool installed = false;
  // The interface under the pointer, hit-tested once a frame per position (the game asks several times).
  bool overUiKnown = false;
  Vector2 overUiAt;
  bool overUi = false;
};

// Built on first use, so a call from another file's static initialiser still finds it ready.
State& S() {
  static State state;
  return state;
}

bool Valid(int button) { return button >= 0 && button < ButtonCount; }

// Sets an edge only on a real change, so a repeated down does not count as a second press.
void Press(int button, bool down) {
  State& s = S();
  if (s.held[button] == down) return;
  s.held[button] = down;
  (down ? s.wentDown : s.wentUp)[button] = true;
}

// Button 0 is held while the mouse button or any finger is down.
void RefreshPrimary() {
  // With mouse and finger both down, lifting one leaves button 0 held and raises no up edge; that
  // comes with the last one.
  State& s = S();
  bool touching = std::any_of(s.touches.begin(), s.touches.end(), [](const Touch& t) {
    return t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled;
  });
  Press(0, s.mouseHeld[0] || touching);
}

// An ended touch stays listed for the rest of the frame so the game can read its last phase;
// BeginFrame removes it.
void ApplyTouch(const InputEvent& e) {
  State& s = S();
  auto it = std::find_if(s.touches.begin(), s.touches.end(), [&](const Touch& t) { return t.fingerId == e.code; });
  if (e.phase == TouchPhase::Began) {
    if (it == s.touches.end()) it = s.touches.insert(s.touches.end(), Touch{});
    *it = Touch{e.code, e.position, Vector2{}, TouchPhase::Began};
  } else {
    if (it == s.touches.end()) return;  // an end or move for a finger we never saw begin
    // Must come before the position is overwritten, or the delta would be zero.
    it->deltaPosition = e.position - it->position;
    it->position = e.position;
    // Stationary is reserved for fingers that no event touched this frame, so a fed one is stored
    // as Moved.
    it->phase = e.phase == TouchPhase::Stationary ? TouchPhase::Moved : e.phase;
  }
  // Only the first finger in the list steers the pointer; a second one leaves mousePosition alone.
  if (it == s.touches.begin()) s.pointer = e.position;
  RefreshPrimary();
}

// A press and its release arriving in the same frame would never be seen as held: a button or key
// changes at most once per frame, and the event that would change it again (with everything after
// it) waits for the next frame.
bool ChangesAgainThisFrame(const InputEvent& e) {
  State& s = S();
  // With a down and an up queued together, the down sets wentDown; the up then differs from
  // mouseHeld, finds that edge and waits.
  if (e.kind == InputEvent::Kind::Button)
    return e.down != s.mouseHeld[e.code] && (s.wentDown[e.code] || s.wentUp[e.code]);
  if (e.kind == InputEvent::Kind::Key) return e.down != s.keyHeld[e.code] && (s.keyDown[e.code] || s.keyUp[e.code]);
  // The end of a finger still in its Began phase waits, so a quick tap shows Began in one frame
  // and Ended in the next.
  if (e.kind == InputEvent::Kind::Touch && (e.phase == TouchPhase::Ended || e.phase == TouchPhase::Canceled)) {
    for (const Touch& t : s.touches)
      if (t.fingerId == e.code) return t.phase == TouchPhase::Began;
  }
  return false;
}

}  // namespace

bool Input::GetMouseButtonDown(int button) { return Valid(button) && S().wentDown[button]; }
bool Input::GetMouseButton(int button) { return Valid(button) && S().held[button]; }
bool Input::GetMouseButtonUp(int button) { return Valid(button) && S().wentUp[button]; }
Vector2 Input::mousePosition() { return S().pointer; }
int Input::touchCount() { return static_cast<int>(S().touches.size()); }
// An index out of range gives a default Touch, which looks like finger 0 beginning at the origin;
// check touchCount first.
Touch Input::GetTouch(int index) {
  const auto& t = S().touches;
  return index >= 0 && index < static_cast<int>(t.size()) ? t[index] : Touch{};
}

bool Input::GetKeyDown(KeyCode key) { int k = static_cast<int>(key); return k >= 0 && k < KeyCount && S().keyDown[k]; }
bool Input::GetKey(KeyCode key) { int k = static_cast<int>(key); return k >= 0 && k < KeyCount && S().keyHeld[k]; }
bool Input::GetKeyUp(KeyCode key) { int k = static_cast<int>(key); return k >= 0 && k < KeyCount && S().keyUp[k]; }
bool Input::BackKeyDown() { return GetKeyDown(KeyCode::Escape) || GetKeyDown(KeyCode::AndroidBack); }
const char* Input::inputString() { return S().text.c_str(); }

void Input::FeedPointerButton(int button, bool down, Vector2 position) {
  Feed({InputEvent::Kind::Button, button, down, TouchPhase::Began, position});
}
void Input::FeedPointerMove(Vector2 position) { Feed({InputEvent::Kind::Move, 0, false, TouchPhase::Moved, position}); }
void Input::FeedTouch(int fingerId, TouchPhase phase, Vector2 position) {
  Feed({InputEvent::Kind::Touch, fingerId, false, phase, position});
}
void Input::FeedKey(KeyCode key, bool down) {
  Feed({InputEvent::Kind::Key, static_cast<int>(key), down, TouchPhase::Began, {}});
}
void Input::FeedText(const char* utf8) {
  if (utf8) S().pendingText += utf8;
}
void Input::Feed(const InputEvent& event) {
  // BeginFrame uses these codes as array indexes without checking, so bad ones must be stopped
  // here.
  if (event.kind == InputEvent::Kind::Button && !Valid(event.code)) return;
  if (event.kind == InputEvent::Kind::Key && (event.code < 0 || event.code >= KeyCount)) return;
  S().queue.push_back(event);
}
// The span views the live queue, so a later Feed or BeginFrame can invalidate it.
std::span<const InputEvent> Input::QueuedEvents() { return S().queue; }
const std::string& Input::PendingText() { return S().pendingText; }

bool Input::IsPointerOverUI(int pointerId) {
  if (!pointerOverUIHook) return false;
  Vector2 at = S().pointer;
  // An id that matches no current touch falls back to the pointer's position.
  if (pointerId >= 0)
    for (const Touch& t : S().touches)
      if (t.fingerId == pointerId) at = t.position;
  State& s = S();
  // One position is remembered at a time; asking about another runs the hook again and replaces
  // the answer.
  if (!s.overUiKnown || !(s.overUiAt == at)) RememberPointerOverUI(at, pointerOverUIHook(at));
  return s.overUi;
}

void Input::RememberPointerOverUI(Vector2 screenPosition, bool over) {
  State& s = S();
  s.overUi = over;
  s.overUiAt = screenPosition;
  s.overUiKnown = true;
}

void Input::BeginFrame() {
  State& s = S();
  // The interface may have changed under a pointer that did not move, so the answer never outlives
  // its frame.
  s.overUiKnown = false;
  s.wentDown.fill(false);
  s.wentUp.fill(false);
  s.keyDown.fill(false);
  s.keyUp.fill(false);
  // Fingers lifted last frame are gone; the rest stand still unless an event moves them.
  std::erase_if(s.touches, [](const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; });
  for (Touch& t : s.touches) {
    t.phase = TouchPhase::Stationary;
    t.deltaPosition = Vector2{};
  }
  // The swap hands over what was typed since the last frame, and the clear drops the text already
  // shown, so each piece is seen for one frame.
  s.text.swap(s.pendingText);
  s.pendingText.clear();

  size_t used = 0;
  for (; used < s.queue.size(); ++used) {
    const InputEvent& e = s.queue[used];
    if (ChangesAgainThisFrame(e)) break;
    switch (e.kind) {
      case InputEvent::Kind::Button:
        s.pointer = e.position;
        s.mouseHeld[e.code] = e.down;
        // Going through RefreshPrimary keeps button 0 held when the mouse is released while a
        // finger is still down.
        if (e.code == 0) RefreshPrimary();
        else Press(e.code, e.down);
        break;
      case InputEvent::Kind::Move:
        s.pointer = e.position;
        break;
      case InputEvent::Kind::Touch:
        ApplyTouch(e);
        break;
      case InputEvent::Kind::Key:
        // Compared before keyHeld is updated; a repeated down from a held key therefore sets no
        // new edge.
        if (s.keyHeld[e.code] != e.down) (e.down ? s.keyDown : s.keyUp)[e.code] = true;
        s.keyHeld[e.code] = e.down;
        break;
    }
  }
  // Only applied events go. One that had to wait is now first, and passes next frame once the
  // edges are cleared.
  s.queue.erase(s.queue.begin(), s.queue.begin() + static_cast<std::ptrdiff_t>(used));
}

void Input::Install() {
  // A second registration would run BeginFrame twice a frame, and the second run would wipe the
  // first one's edges.
  if (S().installed) return;
  S().installed = true;
  PlayerLoop::AddSystem(LoopPhase::Input, [] { BeginFrame(); });
}

void Input::Reset() {
  // The registered system outlives the reset, so the flag must too, or the next Install would add
  // another.
  bool installed = S().installed;
  S() = State{};
  S().installed = installed;
  pointerOverUIHook = nullptr;
}

}  // namespace engine
