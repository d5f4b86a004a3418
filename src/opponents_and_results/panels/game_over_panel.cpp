/*
 * Stages the screen of a lost level from the moment it is enabled. Enabling hides the content,
 * reports the failure and starts two independent timers, one for the content with its native strip
 * and one for an ad. The reply button has its own cancellable timer, driven from outside through
 * the show and hide calls.
 */
#include "opponents_and_results/panels/game_over_panel.h"

#include "platform/scene/game_object.h"
#include "platform/scene/transform.h"
#include "port/ads/ad_manager.h"
#include "port/ads/rodiz_ht_panel.h"
#include "port/bridge/call_activity.h"
#include "port/bridge/tj.h"

namespace spire {

namespace {
constexpr float PortAdDelay = 1.25f;
constexpr float ReplyButtonDelay = 1.5f;
}  // namespace

void GameOverPanel::Configure(const Parts& parts) {
  _panel = parts.panel;
  _delay = parts.delay;
  _replyButton = parts.replyButton;
}

void GameOverPanel::OnEnable() {
  engine::GameObject* content = _panel.Get();
  if (content) content->SetActive(false);
  TJ::FailLevel();
  // Readiness is read once per enabling, while the content is still hidden, so the skip button
  // does not pop in or out later.
  if (content)
    if (engine::Transform* skip = content->transform().Find(SkipButtonName))
      skip->gameObject().SetActive(AdManager::Instance().IsAdReady(ADNAME::level_fail_mfzs));
  StartCoroutine(ShowContentLater());
  StartCoroutine(OpenPortAdLater());
}

engine::Routine GameOverPanel::ShowContentLater() {
  // Real seconds keep the delay the same when game time is slowed or stopped.
  co_await engine::WaitForSecondsRealtime{_delay};
  if (engine::GameObject* content = _panel.Get()) content->SetActive(true);
  if (RodizHTPanel* port = RodizHTPanel::Instance()) port->SetRodiz(true, YUANSTYPE::DOWN);
}

// Counted from the panel itself, whatever the content's delay.
engine::Routine GameOverPanel::OpenPortAdLater() {
  co_await engine::WaitForSecondsRealtime{PortAdDelay};
  if (CallActivity::GetOppoAd()) AdManager::Instance().OpenAd(ADNAME::level_fail);
}

void GameOverPanel::OnDisable() {
  if (RodizHTPanel* port = RodizHTPanel::Instance()) port->SetRodiz(false, YUANSTYPE::DOWN);
  if (engine::GameObject* content = _panel.Get()) content->SetActive(false);
}

void GameOverPanel::ShowContinueButton() {
  // Dropping the earlier wait makes repeated calls restart the 1.5 seconds instead of leaving
  // several waits pending.
  StopCoroutine(_replyButtonRoutine);
  _replyButtonRoutine = StartCoroutine(ShowReplyButtonLater());
}

engine::Routine GameOverPanel::ShowReplyButtonLater() {
  co_await engine::WaitForSecondsRealtime{ReplyButtonDelay};
  if (engine::GameObject* reply = _replyButton.Get()) reply->SetActive(true);
}

void GameOverPanel::HideContinueButton() {
  // The pending wait has to stop first: a hide one second after a show would otherwise be undone
  // half a second later.
  StopCoroutine(_replyButtonRoutine);
  if (engine::GameObject* reply = _replyButton.Get()) reply->SetActive(false);
}

}  // namespace spire
