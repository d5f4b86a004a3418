/*
 * Counts corner presses; the second opens the selector, if set, and then stops further updates.
 */
#include "foundation/debug_ui_enabler.h"

#include "foundation/ab_test_selector.h"
#include "platform/input/input.h"
#include "platform/scene/game_object.h"

namespace spire {

void DebugUIEnabler::Awake() {
  _screenSize = {static_cast<float>(engine::Screen::width), static_cast<float>(engine::Screen::height)};
}

void DebugUIEnabler::Update() {
  if (!engine::Input::GetMouseButtonDown(0)) return;
  engine::Vector2 p = engine::Input::mousePosition();
  // A 900 by 1000 screen needs x below 300 and y above 800; other presses leave the count
  // unchanged.
  if (p.x >= _screenSize.x / 3.0f || p.y <= _screenSize.y * 4.0f / 5.0f) return;
  if (++_pressCount < 2) return;
  if (ABTestSelector* selector = _testSelector.Get()) selector->Open();
  SetEnabled(false);
  DebugViewEnabled.Invoke();
}

}  // namespace spire
