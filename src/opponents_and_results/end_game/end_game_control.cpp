/*
 * Couples two loops through one curve position: Update raises it while input is held, and
 * ThrowLoop reads it to set the pause between throws. ThrowLoop first waits for the zone's blocks
 * to be generated, then throws the current knife and asks for the next. Both go through
 * CheckInput, so a press that does not count neither throws nor speeds up.
 */
#include "opponents_and_results/end_game/end_game_control.h"

#include <algorithm>

#include "foundation/pointer_helper.h"
#include "foundation/wait_for_seconds_with_condition.h"
#include "opponents_and_results/end_game/end_game_blocks.h"
#include "opponents_and_results/end_game/end_game_knife.h"
#include "opponents_and_results/end_game/end_game_knives.h"
#include "opponents_and_results/end_game/end_game_zone.h"
#include "platform/input/input.h"
#include "platform/scene/time.h"
#include "race/feedback/text_feedback.h"
#include "services/connectivity/no_internet_manager.h"

namespace spire {

namespace {
void ClearTextFeedback() {
  if (TextFeedback* text = TextFeedback::Instance()) text->Clear();
}
}  // namespace

void EndGameControl::SetAccelerationSettings(std::shared_ptr<const ControlAccelerationSettings> settings) {
  // Null is ignored, so the default object stays in place; Update and ThrowPeriod use the pointer
  // without a check.
  if (settings) _accelerationSettings = std::move(settings);
}

void EndGameControl::Awake() { _zone = GetComponentInParent<EndGameZone>(); }

void EndGameControl::Start() { StartCoroutine(ThrowLoop()); }

// Connectivity gating has no say in this build, so only the press and the interface decide.
bool EndGameControl::CheckInput() const {
  return !_disabled && engine::Input::GetMouseButton(0) && !PointerHelper::IsPointerOverUIObject() &&
         NoInternetManager::ShouldContinueGame();
}

// The curve is read at a position from 0 to 1, and its value is the pause in seconds.
float EndGameControl::ThrowPeriod() const { return _accelerationSettings->Curve.Evaluate(_speedUpCurvePosition); }

void EndGameControl::Disable() {
  // Stopping the coroutines ends the throwing, and the flag keeps CheckInput false, so Update
  // holds the position at 0. Nothing in this class turns it back on.
  _disabled = true;
  StopAllCoroutines();
}

void EndGameControl::Update() {
  if (!CheckInput()) {
    // One frame without valid input loses the whole speed-up, so the next hold starts slow again.
    _speedUpCurvePosition = 0.0f;
    return;
  }
  const float duration = _accelerationSettings->Duration > 0.0f ? _accelerationSettings->Duration : 1.0f;
  // With a duration of 2 s, a frame of 0.02 s adds 0.01, and the position reaches 1 after 2 s of
  // holding.
  _speedUpCurvePosition = std::clamp(_speedUpCurvePosition + engine::Time::deltaTime / duration, 0.0f, 1.0f);
}

engine::Routine EndGameControl::ThrowLoop() {
  ClearTextFeedback();
  while (true) {
    EndGameZone* zone = _zone.Get();
    EndGameBlocks* blocks = zone ? zone->Blocks() : nullptr;
    if (blocks && blocks->IsGenerated()) break;
    co_await engine::NextFrame{};
  }
  ClearTextFeedback();
  while (true) {
    if (!CheckInput()) {
      co_await engine::NextFrame{};
      continue;
    }
    EndGameZone* zone = _zone.Get();
    EndGameKnives* knives = zone ? zone->Knives() : nullptr;
    EndGameKnife* knife = knives ? knives->Current() : nullptr;
    // When no block is ahead the knife is kept, and the next try comes after another full period.
    if (knife && knife->RayMeetsBlock()) {
      knife->Throw();
      knives->CreateNew();
    }
    // The period is read anew on every pass, so the speed-up shows from one pause to the next.
    co_await engine::Wait(std::make_shared<WaitForSecondsWithCondition>(ThrowPeriod(), [this] { return CheckInput(); }));
  }
}

}  // namespace spire
