/*
 * Start pairs each button holder with the manager's timer of the same index, and InitButton ties
 * the two together. Timer events drive the holder's look, while the holder's watched-video event
 * goes back through the manager, which also updates the multiplier. The subscriptions are kept in
 * one list and dropped together when the panel is destroyed.
 */
#include "meta/boosts/multiplier_ui_controller.h"

#include "meta/boosts/meta_multiplier_timer.h"
#include "meta/boosts/multiplier_button_holder.h"
#include "meta/boosts/multiplier_manager.h"
#include "meta/offers/new_rv_ab_helper.h"
#include "platform/scene/game_object.h"

namespace spire {

void MultiplierUIController::Configure(const Parts& parts) {
  panel = parts.panel;
  buttonHolders.assign(parts.buttonHolders.begin(), parts.buttonHolders.end());
}

std::string MultiplierUIController::FormatTimer(int seconds, int minutes) {
  std::string text = "0";
  text += std::to_string(minutes);
  text += seconds < 10 ? ":0" : ":";
  text += std::to_string(seconds);
  return text;
}

void MultiplierUIController::Start() {
  if (!NewRVABHelper::IsInAB()) {
    if (engine::GameObject* p = panel.Get()) p->SetActive(false);
    return;
  }
  multiplierManager = FindManager();
  MultiplierManager* manager = multiplierManager.Get();
  if (!manager) return;
  for (int i = 0; i < static_cast<int>(buttonHolders.size()); ++i) {
    MultiplierButtonHolder* holder = buttonHolders[i].Get();
    MetaMultiplierTimer* timer = manager->GetTimer(i);
    // Extra holders or extra timers are skipped, so the two lists may differ in length.
    if (holder && timer) InitButton(*holder, *timer);
  }
}

void MultiplierUIController::InitButton(MultiplierButtonHolder& holder, MetaMultiplierTimer& timer) {
  holder.SetButtonEnabled(!timer.IsActive());
  // Handlers hold a checked reference and look the holder up again on each event, since it can be
  // destroyed before the timer.
  engine::Ref<MultiplierButtonHolder> h = &holder;
  MetaMultiplierTimer* t = &timer;
  onDestroyCallback.push_back(timer.TimerStartedEvent.Subscribe([this, h, t] {
    if (MultiplierButtonHolder* holder = h.Get()) {
      holder->ShowTimer();
      UpdateButtonTimer(*holder, *t);
    }
  }));
  onDestroyCallback.push_back(timer.TimerCompletedEvent.Subscribe([this, h, t] {
    if (MultiplierButtonHolder* holder = h.Get()) {
      holder->ShowButton();
      UpdateButtonTimer(*holder, *t);
    }
  }));
  onDestroyCallback.push_back(timer.TimerUpdatedEvent.Subscribe([this, h, t] {
    if (MultiplierButtonHolder* holder = h.Get()) UpdateButtonTimer(*holder, *t);
  }));
  // The first draw, so text and slider are right before any timer event arrives.
  UpdateButtonTimer(holder, timer);
  // The manager owns its timers for the whole run, so the timer's index is found again by its address.
  onDestroyCallback.push_back(holder.RVWatchedEvent.Subscribe([this, h, t] {
    MultiplierManager* manager = multiplierManager.Get();
    MultiplierButtonHolder* holder = h.Get();
    if (!manager || !holder) return;
    for (int i = 0; i < manager->TimersCount(); ++i)
      if (manager->GetTimer(i) == t) manager->StartTimer(i);
    // Taken from the timer's real state, so the video button stays if the timer did not start.
    holder->SetButtonEnabled(!t->IsActive());
  }));
}

void MultiplierUIController::UpdateButtonTimer(MultiplierButtonHolder& holder, const MetaMultiplierTimer& timer) {
  // The cast drops the fraction: 120 s less 54.5 s leaves 65.5, cut to 65, which splits into 1
  // minute and 5 seconds and shows as 01:05.
  const int remaining = static_cast<int>(timer.TimerInterval() - timer.ElapsedTime());
  holder.SetTimerText(FormatTimer(remaining % 60, remaining / 60));
  holder.SetProgress(1.0f - timer.Progress());
}

// The handlers capture this panel and the timers can outlive it, so the subscriptions must end
// here.
void MultiplierUIController::OnDestroy() { onDestroyCallback.clear(); }

}  // namespace spire
