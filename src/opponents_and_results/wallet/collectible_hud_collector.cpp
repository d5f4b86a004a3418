/*
 * Takes a scene coin from pickup to arrival at the HUD counter. A knife trigger and the magnet
 * register the coin with the wallet themselves, whereas Collect only starts the flight and leaves
 * registration to its caller. The three ways in share _isCollected, so the first one wins, and
 * they meet in Fly, whose tween ends in Land. Arrive then tells listeners such as the wallet, at
 * most once.
 */
#include "opponents_and_results/wallet/collectible_hud_collector.h"

#include "opponents_and_results/wallet/coin_sound.h"
#include "opponents_and_results/gauge/gauge_panel.h"
#include "opponents_and_results/wallet/score_group_ui_controller.h"
#include "platform/camera/camera.h"
#include "platform/core/random.h"
#include "platform/physics/collider.h"
#include "platform/scene/game_object.h"
#include "platform/scene/transform.h"
#include "platform/tween/dotween.h"
#include "platform/tween/transform_tweens.h"
#include "platform/ui/rect_transform.h"
#include "race/camera/camera_projector.h"
#include "race/knives/knife.h"

namespace spire {

namespace {
engine::Vector3 RandomInsideUnitSphere() {
  // Draws points in the cube until one falls inside the sphere: (0.9, 0.9, 0) has a squared length
  // of 1.62 and is drawn again. About half the draws pass.
  while (true) {
    engine::Vector3 p{engine::Random::Range(-1.0f, 1.0f), engine::Random::Range(-1.0f, 1.0f),
                      engine::Random::Range(-1.0f, 1.0f)};
    if (p.sqrMagnitude() <= 1.0f) return p;
  }
}
}  // namespace

void CollectibleHUDCollector::Configure(engine::Collider* collider, bool canCollectByKnife) {
  _collider = collider;
  _canCollectByKnife = canCollectByKnife;
}

void CollectibleHUDCollector::Start() {
  // Only direct children are searched, and the first match is hidden until the magnet shows it. A
  // coin without a trail works the same.
  for (engine::Transform* child : transform().children())
    if (child->gameObject().name() == FeverTrailName) {
      _onFeverTrail = &child->gameObject();
      child->gameObject().SetActive(false);
      break;
    }
}

bool CollectibleHUDCollector::IsFeverTrailShown() const {
  engine::GameObject* trail = _onFeverTrail.Get();
  return trail && trail->activeSelf();
}

void CollectibleHUDCollector::Collect() {
  if (_isCollected) return;
  _isCollected = true;
  Fly();
}

void CollectibleHUDCollector::OnTriggerEnter(engine::Collider* other) {
  if (!_canCollectByKnife || _isCollected || !other || !other->GetComponentInParent<Knife>()) return;
  _isCollected = true;
  // Registration comes before the flight, because the wallet is paid through the arrival event and
  // must be listening by then.
  RegisterWithWallet();
  Fly();
  GaugePanel::AddBaseCoins(CoinValue);
}

// Registered before the slide, so that a level left during it still pays the coin.
void CollectibleHUDCollector::CollectWithMagnet(float x) {
  if (_isCollected) return;
  // Set before the slide, so a knife touching the coin meanwhile cannot count it a second time.
  // Slide and flight together take 0.2 + 0.5 = 0.7 seconds.
  _isCollected = true;
  RegisterWithWallet();
  if (engine::GameObject* trail = _onFeverTrail.Get()) trail->SetActive(true);
  engine::Ref<CollectibleHUDCollector> self = this;
  engine::DOLocalMoveX(transform(), x, MagnetDuration).SetEase(engine::Ease::InQuart).OnComplete([self] {
    CollectibleHUDCollector* coin = self.Get();
    if (!coin) return;
    if (engine::GameObject* trail = coin->_onFeverTrail.Get()) trail->SetActive(false);
    coin->Fly();
    GaugePanel::AddBaseCoins(coin->CoinValue);
  });
}

void CollectibleHUDCollector::RegisterWithWallet() {
  if (ScoreGroupUIController* wallet = ScoreGroupUIController::Instance()) wallet->WaitForCoin(this);
}

void CollectibleHUDCollector::Land() {
  engine::DOTween::Kill(transform());
  // Listeners read the coin's value during arrival, so it is reported before the object is
  // destroyed.
  Arrive();
  engine::GameObject::Destroy(&gameObject());
}

void CollectibleHUDCollector::OnDestroy() {
  if (_isCollected) Arrive();
}

void CollectibleHUDCollector::Arrive() {
  if (_arrived) return;
  _arrived = true;
  CollectionFinishedEvent.Invoke();
}

void CollectibleHUDCollector::Fly() {
  // The coin needs no more triggers once it is flying.
  if (engine::Collider* collider = _collider.Get()) collider->SetEnabled(false);
  CameraProjector* projector = CameraProjector::Instance();
  engine::Transform* camera = projector ? projector->CameraTransform() : nullptr;
  // Without a camera the coin keeps this position as its target, so it only turns and shrinks
  // before landing.
  engine::Vector3 target = transform().localPosition();
  if (camera) {
    // Reparenting keeps the world pose, so the coin does not jump. From here its local position
    // and scale are relative to the camera, and the flight follows a moving camera.
    transform().SetParent(camera, true);
    ScoreGroupUIController* wallet = ScoreGroupUIController::Instance();
    engine::Transform* icon = wallet ? wallet->GetScoreTransform(type) : nullptr;
    auto* iconRect = icon ? icon->gameObject().GetComponent<engine::RectTransform>() : nullptr;
    if (iconRect) target = projector->ConvertMousePositionToCameraSpace(iconRect->screenRect().center(), 1.0f);
  }
  engine::DOScale(transform(), NewScale, FlightDuration).SetEase(engine::Ease::OutCubic);
  // A random vector such as (0.5, 0, -0.25) becomes a turn of (180, 0, -90) degrees.
  engine::DORotate(transform(), RandomInsideUnitSphere() * 360.0f, 0.1f);
  PlayCoinSound();
  engine::Ref<CollectibleHUDCollector> self = this;
  engine::DOLocalMove(transform(), target, FlightDuration).SetEase(engine::Ease::OutCubic).OnComplete([self] {
    if (CollectibleHUDCollector* coin = self.Get()) coin->Land();
  });
}

}  // namespace spire
