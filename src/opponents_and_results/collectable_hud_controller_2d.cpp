#include "opponents_and_results/collectable_hud_controller_2d.h"

#include "opponents_and_results/coin_sound.h"
#include "opponents_and_results/score_group_ui_controller.h"
#include "platform/scene/game_object.h"
#include "platform/scene/transform.h"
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
  engine::Vector2 target = rect ? rect->anchoredPosition : engine::Vector2{};
  // The icon's centre in this coin's frame (interface elements are not rotated on the way).
  if (rect && iconRect) target = target + (iconRect->canvasRect().center() - rect->canvasRect().center());
  engine::DOScale(transform(), NewScale, FlightDuration).SetEase(engine::Ease::OutCubic);
  PlayCoinSound();
  engine::Ref<CollectableHUDController2D> self = this;
  auto arrive = [self] {
    CollectableHUDController2D* coin = self.Get();
    if (!coin) return;
    coin->CollectionFinishedEvent.Invoke();
    engine::GameObject::Destroy(&coin->gameObject());
  };
  // An interface coin always has a box; without one there is nothing to fly.
  if (!rect) {
    arrive();
    return;
  }
  engine::DOAnchorPos(*rect, target, FlightDuration).SetEase(engine::Ease::OutCubic).OnComplete(arrive);
}

}  // namespace spire
