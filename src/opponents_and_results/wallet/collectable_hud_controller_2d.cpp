/*
 * Flies an interface coin to its counter's icon with tweens on its anchored position and scale.
 * Collect starts the flight, and Land ends it, either from the tween or when called early. Arrival
 * is reported through Arrive alone, which lets the event fire once however the coin goes.
 */
#include "opponents_and_results/wallet/collectable_hud_controller_2d.h"

#include "opponents_and_results/wallet/coin_sound.h"
#include "opponents_and_results/wallet/score_group_ui_controller.h"
#include "platform/scene/game_object.h"
#include "platform/scene/transform.h"
#include "platform/tween/dotween.h"
#include "platform/tween/transform_tweens.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_tweens.h"

namespace spire {

void CollectableHUDController2D::Collect() {
  if (_isCollected) return;
  _isCollected = true;
  ScoreGroupUIController* wallet = ScoreGroupUIController::Instance();
  engine::Transform* icon = wallet ? wallet->GetScoreTransform(type) : nullptr;
  auto* rect = GetComponent<engine::RectTransform>();
  auto* iconRect = icon ? icon->gameObject().GetComponent<engine::RectTransform>() : nullptr;
  // Without an icon the target stays the coin's own position: it shrinks in place and still lands
  // after FlightDuration.
  engine::Vector2 target = rect ? rect->anchoredPosition : engine::Vector2{};
  // The icon's centre in this coin's frame (interface elements are not rotated on the way).
  if (rect && iconRect) target = target + (iconRect->canvasRect().center() - rect->canvasRect().center());
  engine::DOScale(transform(), NewScale, FlightDuration).SetEase(engine::Ease::OutCubic);
  PlayCoinSound();
  // An interface coin always has a box; without one there is nothing to fly.
  if (!rect) {
    Land();
    return;
  }
  // The coin may be destroyed before the tween ends, so the callback holds a reference it can
  // test.
  engine::Ref<CollectableHUDController2D> self = this;
  engine::DOAnchorPos(*rect, target, FlightDuration).SetEase(engine::Ease::OutCubic).OnComplete([self] {
    if (CollectableHUDController2D* coin = self.Get()) coin->Land();
  });
}

void CollectableHUDController2D::Land() {
  // Scale and position tweens have different targets, the transform and the rect, so both are
  // killed.
  engine::DOTween::Kill(transform());
  if (auto* rect = GetComponent<engine::RectTransform>()) engine::DOTween::Kill(rect);
  Arrive();
  engine::GameObject::Destroy(&gameObject());
}

void CollectableHUDController2D::OnDestroy() {
  // A coin destroyed in flight still reports, while one never collected goes silently.
  if (_isCollected) Arrive();
}

void CollectableHUDController2D::Arrive() {
  if (_arrived) return;
  // Set before the event, so a handler that leads back here cannot fire it twice.
  _arrived = true;
  CollectionFinishedEvent.Invoke();
}

}  // namespace spire
