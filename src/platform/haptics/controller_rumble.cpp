/*
 * Keeps at most one SDL game controller open and sends it timed rumble. Nothing happens until Open
 * has succeeded; the controller itself is looked for at each Rumble, so one plugged in later is
 * still found.
 */
#include "platform/haptics/controller_rumble.h"

#include <SDL.h>

#include <algorithm>

namespace engine {

namespace {
bool g_open = false;
SDL_GameController* g_controller = nullptr;

// The controller in use, looked for again after it was unplugged or when none was there yet.
SDL_GameController* Controller() {
  if (g_controller && !SDL_GameControllerGetAttached(g_controller)) {
    SDL_GameControllerClose(g_controller);
    g_controller = nullptr;
  }
  for (int i = 0; !g_controller && i < SDL_NumJoysticks(); ++i)
    if (SDL_IsGameController(i)) g_controller = SDL_GameControllerOpen(i);
  return g_controller;
}

// Scales 0..1 to SDL's 16-bit range, dropping the fraction: 0.5 gives 32767. The clamp keeps
// strengths above 1 from overflowing Uint16.
Uint16 Motor(float strength) { return static_cast<Uint16>(std::clamp(strength, 0.0f, 1.0f) * 0xFFFF); }
}  // namespace

bool ControllerRumble::Open() {
  if (!g_open) g_open = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
  return g_open;
}

void ControllerRumble::Close() {
  if (!g_open) return;
  // The controller goes before its subsystem, and the pointer is cleared so a later Open starts
  // afresh.
  if (g_controller) SDL_GameControllerClose(g_controller);
  g_controller = nullptr;
  SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
  g_open = false;
}

bool ControllerRumble::isOpen() { return g_open; }

void ControllerRumble::Rumble(float lowFrequency, float highFrequency, uint32_t milliseconds) {
  if (!g_open) return;
  if (SDL_GameController* controller = Controller())
    SDL_GameControllerRumble(controller, Motor(lowFrequency), Motor(highFrequency), milliseconds);
}

}  // namespace engine
