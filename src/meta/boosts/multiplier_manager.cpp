/*
 * A timer's start or completion leads to UpdateMultiplier, which reads the timer's multiplier and
 * hands it to the mapper under the same index. Awake subscribes to the timers that exist at that
 * moment, so Configure has to come first. The reference from Recorded() decides which instance
 * stays alive across scene loads.
 */
#include "meta/boosts/multiplier_manager.h"

#include "meta/boosts/i_multiplier_mapper.h"
#include "meta/offers/new_rv_ab_helper.h"
#include "platform/scene/game_object.h"

namespace spire {

void MultiplierManager::Configure(const std::vector<TimerSettings>& timers) {
  multiplierTimers.clear();
  for (const TimerSettings& t : timers)
    multiplierTimers.push_back(std::make_unique<MetaMultiplierTimer>(t.key, t.multiplier, t.timerInterval));
}

void MultiplierManager::Awake() {
  if (!NewRVABHelper::IsInAB()) return;
  engine::Ref<MultiplierManager>& recorded = Recorded();
  // A later copy leaves before it takes a mapper or initialises a timer, so the live manager's
  // values stay untouched.
  if (MultiplierManager* live = recorded.Get(); live && live != this && !live->gameObject().isDestroyed()) {
    engine::GameObject::Destroy(&gameObject());
    return;
  }
  recorded = this;
  gameObject().transform().SetParent(nullptr);
  engine::GameObject::DontDestroyOnLoad(&gameObject());
  iMultiplierMapper = gameObject().GetComponent<IMultiplierMapper>();
  for (int i = 0; i < TimersCount(); ++i) {
    MetaMultiplierTimer& timer = *multiplierTimers[i];
    timer.Init();
    // Written once right after Init, without waiting for an event, so the mapper matches the timer
    // from the start.
    UpdateMultiplier(i, timer);
    _completions.push_back(timer.TimerCompletedEvent.Subscribe([this, i] { UpdateMultiplier(i, *GetTimer(i)); }));
  }
}

void MultiplierManager::OnDestroy() {
  _completions.clear();
  // A copy that removed itself is not the recorded one and must not reset the live boosts.
  if (Recorded().Get() != this || !iMultiplierMapper) return;
  for (int i = 0; i < TimersCount(); ++i) iMultiplierMapper->SetMultiplier(i, 1.0f);
}

MetaMultiplierTimer* MultiplierManager::GetTimer(int index) const {
  return index >= 0 && index < TimersCount() ? multiplierTimers[index].get() : nullptr;
}

void MultiplierManager::StartTimer(int index) {
  MetaMultiplierTimer* timer = GetTimer(index);
  if (!timer) return;
  timer->StartTimer();
  UpdateMultiplier(index, *timer);
}

void MultiplierManager::UpdateMultiplier(int index, const MetaMultiplierTimer& timer) {
  if (iMultiplierMapper) iMultiplierMapper->SetMultiplier(index, static_cast<float>(timer.Multiplier()));
}

}  // namespace spire
