#include "race/hold/hold_score_manager.h"

#include "meta/onboarding/hold_tutorial_manager.h"
#include "race/hold/hold_count_detector.h"

namespace spire {

void HoldScoreManager::Start() {
  HoldCountDetector* detector = _holdCountDetector.Get();
  if (!HoldTutorialManager::IsInAB() || !detector) return;
  _countSubscription = detector->KnivesShootEvent.Subscribe([this](int count) { OnKnivesShoot(count); });
}

void HoldScoreManager::OnKnivesShoot(int count) {
  _currentScore += count;
  int score = CalculateScore(count);
  ScoreUpdatedEvent.Invoke(count, score);
}

}  // namespace spire
