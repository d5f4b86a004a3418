/*
 * Runs one flight of the gift per component. Start checks the cohort and the cooldown, hides the
 * picture, and builds a sequence of random wait, show, bobbing crossing and hide. A finished
 * flight and a tap both end hidden, and neither starts a second flight. The cooldown time is
 * static, so it carries over to the next component that starts.
 */
#include "meta/offers/flyer_button_controller.h"

#include "meta/offers/gift_popup.h"
#include "meta/offers/new_rv_ab_helper.h"
#include "platform/core/random.h"
#include "platform/scene/game_object.h"
#include "platform/scene/time.h"
#include "platform/tween/dotween.h"
#include "platform/tween/transform_tweens.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"

namespace spire {

namespace {
constexpr float StartX = 400.0f;
constexpr float EndX = -400.0f;
constexpr float Bob = 50.0f;
constexpr float CrossSeconds = 8.0f;
constexpr float BobLegSeconds = 1.3333334f;
// Six legs of 1.3333334 seconds last 8 seconds, the same as the crossing, so both end together;
// the even count also brings the bob back to its starting height.
constexpr int BobLegs = 6;
constexpr float SquashSeconds = 0.3f;
}  // namespace

void FlyerButtonController::Configure(const Parts& parts) {
  rectTransform = parts.rectTransform;
  button = parts.button;
  view = parts.view;
}

bool FlyerButtonController::ShouldInitializeFlyer() {
  if (!NewRVABHelper::IsInFlyingGift()) return false;
  // Zero means no flyer has appeared yet. After one at 300 seconds, a start at 400 is refused (100
  // < 120) and one at 420 is accepted.
  return shownTime == 0.0f || engine::Time::time - shownTime >= ShowPeriod;
}

void FlyerButtonController::Start() {
  if (!ShouldInitializeFlyer()) {
    engine::GameObject::Destroy(&gameObject());
    return;
  }
  if (engine::Button* b = button.Get()) _click = b->onClick.Subscribe([this] { OnClicked(); });
  // The bob is centred on this height, so it is read before StartFlyer moves the rect.
  if (engine::RectTransform* rect = rectTransform.Get()) initialY = rect->anchoredPosition.y;
  Hide();
  if (engine::GameObject* picture = view.Get()) {
    squash = engine::DOScale(picture->transform(), engine::Vector3(0.9f, 1.1f, 1.0f), SquashSeconds)
                 .SetLoops(-1, engine::LoopType::Yoyo)
                 .SetTarget(picture);
  }
  StartFlyer();
}

void FlyerButtonController::OnDestroy() {
  moveSequence.Kill();
  squash.Kill();
  _click.Unsubscribe();
  _popupClose.Unsubscribe();
}

void FlyerButtonController::StartFlyer() {
  engine::RectTransform* rect = rectTransform.Get();
  if (!rect) return;
  rect->anchoredPosition = {StartX, initialY - Bob};
  // The tweens capture a Ref, so once the rect is destroyed their reads give 0 and their writes do
  // nothing.
  engine::Ref<engine::RectTransform> r = rect;
  auto x = engine::DOTween::To([r] { return r ? r->anchoredPosition.x : 0.0f; },
                               [r](float v) { if (r) r->anchoredPosition.x = v; }, EndX, CrossSeconds)
               .SetEase(engine::Ease::Linear);
  auto y = engine::DOTween::To([r] { return r ? r->anchoredPosition.y : 0.0f; },
                               [r](float v) { if (r) r->anchoredPosition.y = v; }, initialY + Bob, BobLegSeconds)
               .SetEase(engine::Ease::InOutSine)
               .SetLoops(BobLegs, engine::LoopType::Yoyo);
  auto sequence = engine::DOTween::Sequence();
  sequence.AppendInterval(engine::Random::Range(5.0f, 15.0f))
      .AppendCallback([this] {
        // Stamped on appearance, not in Start, so a flyer destroyed during its 5 to 15 second wait
        // does not use up the cooldown.
        shownTime = engine::Time::time;
        Show();
      })
      .Append(x)
      .Join(y)
      .AppendCallback([this] { Hide(); });
  sequence.SetTarget(&gameObject());
  moveSequence = sequence;
}

void FlyerButtonController::Show() {
  if (engine::GameObject* picture = view.Get()) picture->SetActive(true);
  if (engine::Button* b = button.Get()) b->interactable = true;
}

void FlyerButtonController::Hide() {
  if (engine::GameObject* picture = view.Get()) picture->SetActive(false);
  if (engine::Button* b = button.Get()) b->interactable = false;
}

bool FlyerButtonController::IsShown() const { return view && view->activeSelf(); }

void FlyerButtonController::OnClicked() {
  if (GiftPopup* popup = GiftPopup::Instance()) {
    _popupClose = popup->CloseEvent.Subscribe([this] { _popupClose.Unsubscribe(); });
    popup->Show();
  }
  // Killing the sequence keeps its pending steps from moving or showing the gift again.
  moveSequence.Kill();
  squash.Kill();
  Hide();
}

}  // namespace spire
