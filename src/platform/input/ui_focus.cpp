/*
 * Holds one focused control and moves it across the scene by direction. Move scores each tappable
 * control by its offset from the focus and gives the winner to Focus, which alone changes g_focus
 * and the focused flags. Current checks the focus again on each call and may drop it; TapPoint
 * does not check, so call Current first.
 */
#include "platform/input/ui_focus.h"

#include <cmath>
#include <limits>

#include "platform/scene/object.h"
#include "platform/scene/scene_manager.h"
#include "platform/ui/graphic.h"
#include "platform/ui/pointer_event.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/selectable.h"
#include "platform/ui/ui.h"

namespace engine {

namespace {
Ref<Selectable> g_focus;

Vector2 Centre(const Selectable& control) {
  auto* rt = control.gameObject().GetComponent<RectTransform>();
  return rt ? rt->screenRect().center() : Vector2{};
}

// A tap at its centre would reach it: shown, interactable and not under anything else.
bool Tappable(const Selectable& control) {
  if (!control.gameObject().activeInHierarchy() || !control.enabled() || !control.IsInteractable()) return false;
  if (!dynamic_cast<const PointerClickHandler*>(&control) || !control.gameObject().GetComponent<RectTransform>())
    return false;
  // A hit on something inside the control, such as its label, counts as a hit on the control.
  Graphic* hit = UI::Raycast(Centre(control));
  return hit && hit->transform().IsChildOf(&control.transform());
}

void Focus(Selectable* control) {
  // Clearing the old flag before setting the new one keeps the mark when the same control is
  // focused again.
  if (Selectable* old = g_focus.Get()) old->focused = false;
  g_focus = control;
  if (control) control->focused = true;
}

Vector2 Unit(UiFocus::Direction d) {
  switch (d) {
    case UiFocus::Direction::Up: return {0, 1};
    case UiFocus::Direction::Down: return {0, -1};
    case UiFocus::Direction::Left: return {-1, 0};
    case UiFocus::Direction::Right: return {1, 0};
  }
  return {};
}
}  // namespace

void UiFocus::Move(Direction direction, Vector2 origin) {
  Selectable* from = Current();
  if (from) origin = Centre(*from);
  const Vector2 way = Unit(direction);
  Selectable* best = nullptr;
  Selectable* nearest = nullptr;
  float bestScore = std::numeric_limits<float>::max(), nearestDistance = bestScore;
  for (Selectable* control : FindObjectsOfType<Selectable>()) {
    if (control == from || !Tappable(*control)) continue;
    Vector2 d = Centre(*control) - origin;
    // Splits the offset into distance along the direction and distance to its side. Moving right,
    // an offset of (100, 10) scores 100 + 2 * 10 = 120 and beats (60, 40), which scores 60 + 2 *
    // 40 = 140.
    float along = d.x * way.x + d.y * way.y;
    float across = std::fabs(d.x * way.y - d.y * way.x);
    float distance = std::hypot(d.x, d.y);
    // Straight ahead beats a little nearer but off to the side.
    if (along > 0.5f && along + 2.0f * across < bestScore) {
      bestScore = along + 2.0f * across;
      best = control;
    }
    if (distance < nearestDistance) {
      nearestDistance = distance;
      nearest = control;
    }
  }
  // When a control is focused and nothing lies that way, the focus stays put; the nearest one
  // anywhere serves only as a first focus.
  if (best)
    Focus(best);
  else if (!from && nearest)
    Focus(nearest);
}

Selectable* UiFocus::Current() {
  Selectable* control = g_focus.Get();
  if (control && Tappable(*control)) return control;
  Focus(nullptr);
  return nullptr;
}

Vector2 UiFocus::TapPoint() {
  Selectable* control = g_focus.Get();
  return control ? Centre(*control) : Vector2{};
}

void UiFocus::Clear() { Focus(nullptr); }

}  // namespace engine
