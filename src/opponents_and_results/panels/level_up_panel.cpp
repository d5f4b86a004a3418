/*
 * Presents a won level in timed stages. Enabling fixes the finishing place and the delay, hides
 * what an earlier showing left visible and starts one coroutine. That coroutine shows the place
 * text and badge, opens one of two sub-panels, reports the finish and may open an ad after a
 * further wait. Cohorts and the player's bonus lane influence both the delay and the choice of
 * sub-panel. The next button is controlled separately from outside.
 */
#include "opponents_and_results/panels/level_up_panel.h"

#include "foundation/ab_testing.h"
#include "platform/scene/game_object.h"
#include "platform/tween/dotween.h"
#include "platform/tween/transform_tweens.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_tweens.h"
#include "port/ads/ad_manager.h"
#include "port/ads/rodiz_ht_panel.h"
#include "port/bridge/call_activity.h"
#include "port/bridge/tj.h"
#include "race/finish/level_complete_detector.h"
#include "race/flow/level_environment.h"
#include "race/flow/level_manager.h"
#include "race/lane/zone.h"
#include "services/localization/localization.h"

namespace spire {

namespace {
constexpr float PortAdDelay = 1.25f;
constexpr float SwingLeg = 0.25f;
constexpr float NextButtonFade = 0.3f;

LevelEnvironment* Environment() {
  LevelManager* levels = LevelManager::Instance();
  return levels ? levels->CurrentLevelEnvironment() : nullptr;
}

// A missing level or lane counts as no bonus, which leads to the normal delay.
bool IsYourLaneBonus() {
  LevelEnvironment* environment = Environment();
  Zone* yours = environment ? environment->YourZone() : nullptr;
  return yours && yours->IsBonus();
}

void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
  if (engine::GameObject* o = object.Get()) o->SetActive(active);
}
}  // namespace

void LevelUpPanel::Configure(const Parts& parts) {
  _levelPanel = parts.levelPanel;
  _gaugePanel = parts.gaugePanel;
  _nextButton = parts.nextButton;
  _delay = parts.delay;
  _bonusDelay = parts.bonusDelay;
  _feedbackImage = parts.feedbackImage;
  _feedbackMark = parts.feedbackMark;
  _placeText = parts.placeText;
  _firstPlaceFeedback = parts.firstPlaceFeedback;
  _secondPlaceFeedback = parts.secondPlaceFeedback;
  _firstPlaceText = parts.firstPlaceText;
  _secondPlaceText = parts.secondPlaceText;
}

void LevelUpPanel::OnEnable() {
  LevelCompleteDetector* detector = LevelCompleteDetector::Instance();
  // Without a detector the player counts as first; second place needs a positive report that the
  // opponent finished earlier.
  const bool isFirstPlace = !(detector && detector->IsOpponentEnteredFinishFirst());
  // With the default delays, a normal level waits 0.5 seconds and a bonus level 1.0; the cohort
  // below raises these to 1.5 and 2.0.
  float delay = IsYourLaneBonus() ? _bonusDelay : _delay;
  // No level builds a first-generation end-game zone, so under ContentRestructuring the content always
  // waits the extra second.
  if (ABTesting::HasCohorts(ABCohort::ContentRestructuring)) delay += 1.0f;
  // The panel object is already active during the wait, so its pieces are hidden one by one to
  // keep the last result from showing.
  SetActive(_levelPanel, false);
  SetActive(_gaugePanel, false);
  if (engine::Image* image = _feedbackImage.Get()) image->gameObject().SetActive(false);
  if (engine::Text* text = _placeText.Get()) text->gameObject().SetActive(false);
  // The place is passed along as a value, so a change in the detector during the wait does not
  // alter the result shown.
  StartCoroutine(ShowContent(isFirstPlace, delay));
}

engine::Routine LevelUpPanel::ShowContent(bool isFirstPlace, float delay) {
  co_await engine::WaitForSecondsRealtime{delay};
  ShowPlace(isFirstPlace);
  if (ShowsGauge())
    SetActive(_gaugePanel, true);
  else
    SetActive(_levelPanel, true);
  TJ::FinishLevel();
  if (RodizHTPanel* port = RodizHTPanel::Instance()) port->SetRodiz(true, YUANSTYPE::DOWN);
  if (!CallActivity::GetOppoAd()) co_return;
  // This wait starts after the content appears, not when the panel is enabled: with a 0.5 second
  // content delay the ad opens at about 1.75 seconds.
  co_await engine::WaitForSecondsRealtime{PortAdDelay};
  AdManager::Instance().OpenAd(ADNAME::level_win);
}

void LevelUpPanel::ShowPlace(bool isFirstPlace) {
  LevelEnvironment* environment = Environment();
  const bool hasOpponent = environment && environment->OpponentZone();
  if (engine::Text* text = _placeText.Get()) {
    // The absence of an opponent is tested first and overrides the place, since a finishing order
    // means nothing with one lane.
    text->text = !hasOpponent ? Localization::GetTranslation(Level1WinKey) : isFirstPlace ? _firstPlaceText : _secondPlaceText;
    text->gameObject().SetActive(true);
  }
  engine::Image* image = _feedbackImage.Get();
  if (!image) return;
  // Unlike the text, the badge follows the place alone, so a level without an opponent still shows
  // one.
  const Badge& badge = isFirstPlace ? _firstPlaceFeedback : _secondPlaceFeedback;
  image->color = badge.color;
  if (engine::Text* mark = _feedbackMark.Get()) mark->text = badge.mark;
  image->gameObject().SetActive(true);
  SwingBadge();
}

// From -50° to +50°, back to -50° and to rest, a quarter second each, linear.
void LevelUpPanel::SwingBadge() {
  engine::Image* image = _feedbackImage.Get();
  if (!image) return;
  engine::Transform& badge = image->transform();
  engine::DOTween::Kill(badge);
  // The badge is set to the starting angle directly, so the first leg covers the full 100 degrees.
  badge.SetLocalEulerAngles({0.0f, 0.0f, -50.0f});
  auto swing = engine::DOTween::Sequence();
  // The legs take equal time but cover 100, 100 and 50 degrees, so the return to rest runs at half
  // the speed. The whole swing lasts 0.75 seconds and, with SetUpdate(true), ignores the time
  // scale.
  swing.Append(engine::DOLocalRotate(badge, {0, 0, 50}, SwingLeg).SetEase(engine::Ease::Linear))
      .Append(engine::DOLocalRotate(badge, {0, 0, -50}, SwingLeg).SetEase(engine::Ease::Linear))
      .Append(engine::DOLocalRotate(badge, {0, 0, 0}, SwingLeg).SetEase(engine::Ease::Linear))
      .SetTarget(&badge.gameObject())
      .SetUpdate(true);
}

bool LevelUpPanel::ShowsGauge() {
  // Tested before the other conditions so that this cohort rules out the gauge even on a bonus
  // level.
  if (ABTesting::HasCohorts(ABCohort::NoAds)) return false;
  // A first-generation end-game zone in the level would count too; no level builds one.
  return ABTesting::HasCohorts(ABCohort::ContentRestructuring) || ABTesting::HasCohorts(ABCohort::NewEndGame) ||
         ABTesting::HasCohorts(ABCohort::ManyBombsEndGame) || IsYourLaneBonus();
}

void LevelUpPanel::OnDisable() {
  if (RodizHTPanel* port = RodizHTPanel::Instance()) port->SetRodiz(false, YUANSTYPE::DOWN);
  SetActive(_levelPanel, false);
  SetActive(_gaugePanel, false);
}

void LevelUpPanel::OnDestroy() {
  if (engine::Image* image = _feedbackImage.Get()) engine::DOTween::Kill(image->transform());
}

void LevelUpPanel::ShowContinueButton() {
  engine::GameObject* next = _nextButton.Get();
  if (!next) return;
  next->SetActive(true);
  if (auto* group = next->GetComponent<engine::CanvasGroup>()) {
    // The button is activated first and then made transparent for the fade from zero. Without a
    // canvas group it appears at full strength at once.
    group->alpha = 0.0f;
    engine::DOFade(*group, 1.0f, NextButtonFade).SetUpdate(true);
  }
}

void LevelUpPanel::HideContinueButton() { SetActive(_nextButton, false); }

}  // namespace spire
