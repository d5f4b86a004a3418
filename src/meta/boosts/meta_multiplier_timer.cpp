/*
 * Runs a boost on a KelvaraTimer and mirrors its on/off state into the player preferences. Init
 * and StartTimer both lead to StartRunningTimer, which wires the timer's callbacks to the public
 * events. Listeners must subscribe before Init to hear a resumed boost start.
 */
#include "meta/boosts/meta_multiplier_timer.h"

#include <utility>

#include "foundation/kelvara_timer.h"
#include "platform/prefs/player_prefs.h"

namespace spire {

namespace {
// Often enough for a countdown in whole seconds to change on time.
constexpr float UpdateEventInterval = 0.1f;
}  // namespace

MetaMultiplierTimer::MetaMultiplierTimer(std::string key, int multiplier, float timerInterval)
    : key(std::move(key)), multiplier(multiplier), timerInterval(timerInterval) {}

MetaMultiplierTimer::~MetaMultiplierTimer() {
  if (timer) timer->Pause();
}

void MetaMultiplierTimer::Init() {
  // A key never stored reads as 0, so the boost begins inactive.
  isActive = engine::PlayerPrefs::GetInt(key, 0) == 1;
  if (isActive) StartRunningTimer();
}

void MetaMultiplierTimer::StartTimer() {
  isActive = true;
  SetActive(true);
  StartRunningTimer();
}

void MetaMultiplierTimer::SetActive(bool active) {
  engine::PlayerPrefs::SetInt(key, active ? 1 : 0);
  engine::PlayerPrefs::Save();
}

void MetaMultiplierTimer::Save() { SetActive(isActive); }

float MetaMultiplierTimer::ElapsedTime() const { return isActive && timer ? timer->ElapsedTime() : 0.0f; }

// At 30 of 120 seconds this is 0.25; an inactive boost or a non-positive interval gives 0.
float MetaMultiplierTimer::Progress() const {
  return isActive && timerInterval > 0.0f ? ElapsedTime() / timerInterval : 0.0f;
}

// A second start while running replaces the running timer, so the boost never ends twice.
void MetaMultiplierTimer::StartRunningTimer() {
  if (timer) timer->Pause();
  timer = KelvaraTimer::Create(timerInterval, 0.0f, 0, false, UpdateEventInterval);
  // A raw pointer identifies the timer without the callback owning it, and a replaced timer's
  // completion is ignored.
  KelvaraTimer* running = timer.get();
  timer->OnUpdate([this] { TimerUpdatedEvent.Invoke(); });
  timer->OnComplete([this, running] {
    if (timer.get() != running) return;
    // Cleared before the event, so handlers already see Multiplier() as 1.
    isActive = false;
    SetActive(false);
    TimerCompletedEvent.Invoke();
  });
  timer->Start();
  TimerStartedEvent.Invoke();
}

}  // namespace spire
