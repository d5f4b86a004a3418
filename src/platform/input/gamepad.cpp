#include "platform/input/gamepad.h"

#include <SDL.h>

#include <array>

#include "platform/input/input.h"
#include "platform/input/ui_focus.h"

namespace engine {

namespace {
// A stick counts as pushed past this much of its travel, and as back in the middle below the second.
constexpr Sint16 kStickPushed = 16000;
constexpr Sint16 kStickCentred = 8000;

enum Control { Press, Back, Up, Down, Left, Right, ControlCount };

struct State {
  bool open = false;
  SDL_GameController* controller = nullptr;
  std::array<bool, ControlCount> held{};
  Vector2 pressedAt;  // the release lands where the press did
};

State g;

SDL_GameController* Controller() {
  if (g.controller && !SDL_GameControllerGetAttached(g.controller)) {
    SDL_GameControllerClose(g.controller);
    g.controller = nullptr;
  }
  for (int i = 0; !g.controller && i < SDL_NumJoysticks(); ++i)
    if (SDL_IsGameController(i)) g.controller = SDL_GameControllerOpen(i);
  return g.controller;
}

bool Button(SDL_GameController* c, SDL_GameControllerButton b) { return SDL_GameControllerGetButton(c, b) != 0; }

// The stick's direction with hysteresis, so resting near the threshold does not flicker.
bool Stick(SDL_GameController* c, SDL_GameControllerAxis axis, int sign, bool wasHeld) {
  int value = SDL_GameControllerGetAxis(c, axis) * sign;
  return wasHeld ? value > kStickCentred : value > kStickPushed;
}

std::array<bool, ControlCount> Read(SDL_GameController* c) {
  std::array<bool, ControlCount> now{};
  if (!c) return now;
  now[Press] = Button(c, SDL_CONTROLLER_BUTTON_A);
  now[Back] = Button(c, SDL_CONTROLLER_BUTTON_B) || Button(c, SDL_CONTROLLER_BUTTON_BACK);
  // SDL's stick y grows downwards.
  now[Up] = Button(c, SDL_CONTROLLER_BUTTON_DPAD_UP) || Stick(c, SDL_CONTROLLER_AXIS_LEFTY, -1, g.held[Up]);
  now[Down] = Button(c, SDL_CONTROLLER_BUTTON_DPAD_DOWN) || Stick(c, SDL_CONTROLLER_AXIS_LEFTY, 1, g.held[Down]);
  now[Left] = Button(c, SDL_CONTROLLER_BUTTON_DPAD_LEFT) || Stick(c, SDL_CONTROLLER_AXIS_LEFTX, -1, g.held[Left]);
  now[Right] = Button(c, SDL_CONTROLLER_BUTTON_DPAD_RIGHT) || Stick(c, SDL_CONTROLLER_AXIS_LEFTX, 1, g.held[Right]);
  return now;
}

Vector2 PressPoint() { return {Screen::width * Gamepad::PressX, Screen::height * Gamepad::PressY}; }
}  // namespace

bool Gamepad::Install() {
  if (!g.open) g.open = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
  return g.open;
}

void Gamepad::Shutdown() {
  if (!g.open) return;
  if (g.controller) SDL_GameControllerClose(g.controller);
  SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
  UiFocus::Clear();
  g = State{};
}

bool Gamepad::connected() { return g.open && Controller(); }

void Gamepad::Poll() {
  if (!g.open) return;
  SDL_GameControllerUpdate();  // the state now, whether or not a window pumped the events
  // An unplugged controller reads as all released, so a held press ends with it.
  const std::array<bool, ControlCount> now = Read(Controller());
  auto wentDown = [&](Control c) { return now[c] && !g.held[c]; };
  auto changed = [&](Control c) { return now[c] != g.held[c]; };

  static constexpr std::array<std::pair<Control, UiFocus::Direction>, 4> kMoves{
      {{Up, UiFocus::Direction::Up}, {Down, UiFocus::Direction::Down}, {Left, UiFocus::Direction::Left},
       {Right, UiFocus::Direction::Right}}};
  for (auto [control, direction] : kMoves)
    if (wentDown(control)) UiFocus::Move(direction, PressPoint());
  if (changed(Back)) Input::FeedKey(KeyCode::AndroidBack, now[Back]);
  if (changed(Press)) {
    if (now[Press]) g.pressedAt = UiFocus::Current() ? UiFocus::TapPoint() : PressPoint();
    Input::FeedPointerButton(0, now[Press], g.pressedAt);
  }
  g.held = now;
}

}  // namespace engine
