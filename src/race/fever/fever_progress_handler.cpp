/*
 * Turns the gauge's three events into the look of a bar. Start finds the gauge on the same object
 * and subscribes; from then on percent updates set the value and show the bar, state changes pick
 * the colour, and visibility changes hide it. Configure has to supply the colours before Start,
 * which applies the normal one.
 */
#include "race/fever/fever_progress_handler.h"

#include "opponents_and_results/hud/abstract_progress_bar.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/game_object.h"
#include "platform/tween/dotween.h"
#include "race/fever/fever_manager.h"

namespace spire {

void FeverProgressHandler::Configure(const Parts& parts) {
  _abstractProgressBar = parts.progressBar;
  _progressBarRenderer = parts.progressBarRenderer;
  _normalColor = parts.normalColor;
  _feverColor = parts.feverColor;
}

void FeverProgressHandler::Start() {
  FeverManager* fever = GetComponent<FeverManager>();
  _feverManager = fever;
  if (!fever) return;
  SetColor(_normalColor);
  fever->FeverPercentUpdatedEvent.Subscribe(this, [this](float p) { OnPercentUpdated(p); });
  fever->FeverStateChangedEvent.Subscribe(this, [this](bool b) { OnFeverStateChanged(b); });
  fever->VisibilityStateChangedEvent.Subscribe(this, [this](bool e) { OnVisibilityStateChanged(e); });
}

void FeverProgressHandler::OnPercentUpdated(float percent) {
  if (AbstractProgressBar* bar = _abstractProgressBar.Get()) bar->SetValueImmediately(percent);
  // Each update cancels the pending hide, so a refill within the half second keeps the bar up.
  _hideDelayTween.Kill();
  if (percent > 0.0f) {
    if (!_isShown) Show();
    return;
  }
  _hideDelayTween = engine::DOVirtual::DelayedCall(HideDelay, [this] {
                      FeverManager* fever = _feverManager.Get();
                      if (fever && fever->CurrentPercent() <= 0.0f) Hide();
                    }).SetTarget(this);
}

void FeverProgressHandler::OnFeverStateChanged(bool isInFever) { SetColor(isInFever ? _feverColor : _normalColor); }

void FeverProgressHandler::OnVisibilityStateChanged(bool isEnabled) {
  // A reset out of fever sends no state event, so the fever colour is taken off here.
  if (isEnabled) SetColor(_normalColor);
  // The reset has zeroed the fill without a percent event; the next positive percent shows the bar
  // again.
  Hide();
}

void FeverProgressHandler::SetColor(engine::Color color) {
  if (engine::SpriteRenderer* renderer = _progressBarRenderer.Get()) renderer->Tint = color;
}

void FeverProgressHandler::Show() {
  _isShown = true;
  if (AbstractProgressBar* bar = _abstractProgressBar.Get()) bar->Show();
}

void FeverProgressHandler::Hide() {
  _isShown = false;
  if (AbstractProgressBar* bar = _abstractProgressBar.Get()) bar->Hide(false);
}

}  // namespace spire
