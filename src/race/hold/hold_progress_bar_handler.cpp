#include "race/hold/hold_progress_bar_handler.h"

#include <algorithm>

#include "meta/onboarding/hold_tutorial_manager.h"
#include "opponents_and_results/hud/ui_radial_progress_bar.h"
#include "platform/scene/game_object.h"
#include "platform/scene/time.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "race/control/mouse_input_controller.h"
#include "race/flow/level_manager.h"

namespace spire {

void HoldProgressBarHandler::Configure(const Parts& parts) {
  _mouseInputController = parts.mouseInputController;
  _progressBar = parts.progressBar;
  _shift = parts.shift;
  _fillDuration = parts.fillDuration;
}

void HoldProgressBarHandler::Awake() {
  Singleton::Awake();
  _isInAb = HoldTutorialManager::IsInAB();
  _levelManager = LevelManager::Instance();
}

int HoldProgressBarHandler::CurrentLevelIndex() const {
  LevelManager* levels = _levelManager.Get();
  return levels ? levels->CurrentLevelIndex() : LevelManager::CurrentLevelIndexFromStore();
}

bool HoldProgressBarHandler::IsFirstTutorialLevel() const { return _isInAb && CurrentLevelIndex() == 0; }

bool HoldProgressBarHandler::ShouldThrowKnives() const { return !_isInAb || _isFirstFill || CurrentLevelIndex() != 0; }

void HoldProgressBarHandler::Start() {
  MouseInputController* input = _mouseInputController.Get();
  if (!IsFirstTutorialLevel()) {
    if (input) input->SetEnabled(false);
    SetEnabled(false);
    return;
  }
  if (input) {
    _tapSubscription = input->MouseTapEvent.Subscribe([this](engine::Vector3 p) { OnTap(p); });
    _moveSubscription = input->MouseMoveEvent.Subscribe([this](engine::Vector3 p) { Place(p); });
    _releaseSubscription = input->MouseReleaseEvent.Subscribe([this](engine::Vector3) { OnRelease(); });
  }
  if (UIRadialProgressBar* bar = _progressBar.Get()) {
    engine::Transform* parent = bar->transform().parent();
    _progressHolder = parent ? parent->gameObject().GetComponent<engine::RectTransform>() : nullptr;
  }
  if (LevelManager* levels = _levelManager.Get())
    _levelUpSubscription = levels->LevelUpEvent.Subscribe([this](int) { OnLevelUp(); });
}

void HoldProgressBarHandler::OnTap(engine::Vector3 position) {
  _isTap = true;
  if (UIRadialProgressBar* bar = _progressBar.Get()) {
    bar->SetValueImmediately(0.0f);
    bar->Show();
  }
  Place(position);
}

void HoldProgressBarHandler::OnRelease() {
  _isTap = false;
  if (UIRadialProgressBar* bar = _progressBar.Get()) bar->Hide(false);
}

void HoldProgressBarHandler::OnLevelUp() {
  _levelUpSubscription.Unsubscribe();
  _tapSubscription.Unsubscribe();
  _moveSubscription.Unsubscribe();
  _releaseSubscription.Unsubscribe();
  _isTap = false;
  if (UIRadialProgressBar* bar = _progressBar.Get()) bar->Hide(false);
  SetEnabled(false);
}

void HoldProgressBarHandler::Place(engine::Vector3 position) {
  engine::RectTransform* holder = _progressHolder.Get();
  if (!holder) return;
  // The finger comes in screen pixels; the holder sits in canvas units from the canvas's lower-left corner.
  engine::Canvas* canvas = holder->gameObject().GetComponentInParent<engine::Canvas>();
  float scale = canvas ? canvas->scaleFactor() : 1.0f;
  if (scale <= 0.0f) scale = 1.0f;
  holder->anchoredPosition = engine::Vector2(position.x / scale, position.y / scale) + _shift;
}

void HoldProgressBarHandler::Update() {
  if (!_isTap) return;
  UIRadialProgressBar* bar = _progressBar.Get();
  if (!bar) return;
  float value = bar->GetValue() + (_fillDuration > 0.0f ? engine::Time::deltaTime / _fillDuration : 1.0f);
  if (value >= 1.0f) _isFirstFill = true;
  bar->SetValueImmediately(std::clamp(value, 0.0f, 1.0f));
}

}  // namespace spire
