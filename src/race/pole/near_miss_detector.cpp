/*
 * Counts the time since the lane's control was last held in a started level and compares it with a
 * window that depends on cohort, fever rules and side. Pole uses the answer to decide whether a
 * fever cascade goes on.
 */
#include "race/pole/near_miss_detector.h"

#include "foundation/ab_testing.h"
#include "platform/scene/time.h"
#include "race/control/control.h"
#include "race/fever/fever_rules.h"
#include "race/lane/zone.h"

namespace spire {

void NearMissDetector::SetWindows(float maxNearMissDuration, float harderMaxNearMissDuration) {
  _maxNearMissDuration = maxNearMissDuration;
  _harderMaxNearMissDuration = harderMaxNearMissDuration;
}

void NearMissDetector::Start() {
  if (!_zone) _zone = GetComponentInParent<Zone>();
}

// The lane's control as the lane now knows it: on an opponent lane the zone swaps in its bot control.
Control* NearMissDetector::LaneControl() const {
  Zone* zone = _zone.Get();
  return zone ? zone->GetControl() : nullptr;
}

void NearMissDetector::Update() {
  Control* control = LaneControl();
  // With no control the time keeps growing, so the near-miss answer soon turns false.
  if (control && control->IsMouseDraggedAndLevelStarted())
    _idleTime = 0.0f;
  else
    _idleTime += engine::Time::deltaTime;
}

float NearMissDetector::Window() const {
  float window = ABTesting::HasCohorts(ABCohort::HarderFeverMode) ? _harderMaxNearMissDuration : _maxNearMissDuration;
  Zone* zone = _zone.Get();
  // With the default 0.2 s, an opponent lane under the new rules gets 0.6 s.
  if (FeverRules::IsInAB() && zone && !zone->IsYours()) window += OpponentNewFeverExtraWindow;
  return window;
}

bool NearMissDetector::IsNearMissOld() const { return _idleTime < Window(); }

}  // namespace spire
