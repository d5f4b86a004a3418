/*
 * Places the hand over a world point and plays a tap for as long as its object is active. Show
 * sets the position and activates the object, which starts TapLoop through OnEnable; the loop
 * alternates Tap and Release, each starting one tween for the hand's tilt and one for the circle's
 * size. OnDisable stops the tweens and puts both parts back at rest.
 */
#include "meta/onboarding/onboarding_hand.h"

#include "platform/camera/camera.h"
#include "platform/scene/game_object.h"
#include "platform/tween/transform_tweens.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"

namespace spire {

using engine::Vector3;

namespace {
constexpr float TapCircleScale = 0.058f;
}

void OnboardingHand::Configure(const Parts& parts) {
  _view = parts.view;
  _viewCircle = parts.viewCircle;
  if (engine::GameObject* circle = _viewCircle.Get()) circle->transform().SetLocalScale(Vector3::zero());
}

void OnboardingHand::Show(Vector3 worldPoint) {
  // Placed before it is activated, so the hand doesn't appear for a moment at its old spot.
  SetPosition(worldPoint);
  gameObject().SetActive(true);
}

void OnboardingHand::Hide() { gameObject().SetActive(false); }

bool OnboardingHand::IsShown() const { return gameObject().activeSelf(); }

// The hand is anchored at the canvas's lower left, so its anchored position is the screen point in
// canvas units.
void OnboardingHand::SetPosition(Vector3 worldPoint) {
  engine::Camera* camera = engine::Camera::main();
  auto* rect = GetComponent<engine::RectTransform>();
  engine::Canvas* canvas = GetComponentInParent<engine::Canvas>();
  if (!camera || !rect || !canvas) return;
  Vector3 screen = camera->WorldToScreenPoint(worldPoint);
  // Screen pixels divided by the root canvas's scale give canvas units: at scale 2 a point at
  // (540, 960) lands at (270, 480). A scale of zero or below leaves the hand where it was.
  const float scale = canvas->rootCanvas()->scaleFactor();
  if (scale <= 0.0f) return;
  rect->anchorMin = rect->anchorMax = {0.0f, 0.0f};
  rect->anchoredPosition = {screen.x / scale, screen.y / scale};
}

void OnboardingHand::OnEnable() { StartCoroutine(TapLoop()); }

void OnboardingHand::OnDisable() {
  // The tweens are cut short here, not completed, so a hide in mid-tap needs the rest pose set
  // directly.
  KillTweens();
  if (engine::GameObject* view = _view.Get()) view->transform().SetLocalEulerAngles(Vector3::zero());
  if (engine::GameObject* circle = _viewCircle.Get()) circle->transform().SetLocalScale(Vector3::zero());
}

engine::Routine OnboardingHand::TapLoop() {
  // One full tap takes twice the duration, 0.4 seconds at the default 0.2.
  while (true) {
    Tap();
    co_await engine::WaitForSeconds{tapAngleAnimationDuration};
    Release();
    co_await engine::WaitForSeconds{tapAngleAnimationDuration};
  }
}

void OnboardingHand::Tap() {
  KillTweens(true);
  if (engine::GameObject* view = _view.Get())
    _viewTween = engine::DOLocalRotate(view->transform(), {tapAngle, 0.0f, 0.0f}, tapAngleAnimationDuration);
  if (engine::GameObject* circle = _viewCircle.Get())
    _circleTween = engine::DOScale(circle->transform(), TapCircleScale, tapAngleAnimationDuration);
}

void OnboardingHand::Release() {
  KillTweens(true);
  if (engine::GameObject* view = _view.Get())
    _viewTween = engine::DOLocalRotate(view->transform(), Vector3::zero(), tapAngleAnimationDuration);
  if (engine::GameObject* circle = _viewCircle.Get())
    _circleTween = engine::DOScale(circle->transform(), 0.0f, tapAngleAnimationDuration);
}

// Completing lets each half of the tap reach its end even when the wait ends a frame before its tween.
void OnboardingHand::KillTweens(bool complete) {
  _viewTween.Kill(complete);
  _circleTween.Kill(complete);
}

}  // namespace spire
