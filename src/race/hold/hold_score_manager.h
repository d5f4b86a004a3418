#pragma once
// Hold-tutorial cohort: scores every relayed press count (the score of a count is the count itself).
#include "platform/scene/component.h"
#include "platform/scene/event.h"
#include "platform/scene/object.h"
#include "race/hold/hold_count_detector.h"

namespace spire {

class HoldScoreManager : public engine::Component {
 public:
  engine::Event<int, int> ScoreUpdatedEvent;  // knives thrown so far in the press, its score

  void SetHoldCountDetector(HoldCountDetector* detector) { _holdCountDetector = detector; }
  static int CalculateScore(int count) { return count; }

  void Start() override;

 private:
  void OnKnivesShoot(int count);

  engine::Ref<HoldCountDetector> _holdCountDetector;
  int _currentScore = 0;  // running sum of the counts; never read back
  engine::Subscription _countSubscription;
};

}  // namespace spire
