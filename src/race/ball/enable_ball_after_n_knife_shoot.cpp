/*
 * Deactivates the ball at Start when the hold-tutorial cohort or the combined test applies, and
 * brings it back through a one-time listener on the knife count. Configure has to come before
 * Start, which reads both references and leaves the ball as it is when either is empty.
 */
#include "race/ball/enable_ball_after_n_knife_shoot.h"

#include "foundation/ab_testing.h"
#include "platform/scene/game_object.h"
#include "race/ball/ball.h"
#include "race/knives/knives.h"

namespace spire {

void EnableBallAfterNKnifeShoot::Configure(Ball* ball, Knives* knives, int knivesCountToEnableBall) {
  _ball = ball;
  _knives = knives;
  _knivesCountToEnableBall = knivesCountToEnableBall;
}

void EnableBallAfterNKnifeShoot::Start() {
  bool holdTutorial = ABTesting::HasCohorts(ABCohort::HoldTutorial) || ABTesting::IsInCombinedAb();
  Ball* ball = _ball.Get();
  Knives* knives = _knives.Get();
  if (!holdTutorial || !ball || !knives) return;
  ball->gameObject().SetActive(false);
  _subscription = knives->KnivesCountChangedEvent.Subscribe(this, [this] { OnKnivesCountChanged(); });
  _listening = true;
}

void EnableBallAfterNKnifeShoot::OnDestroy() {
  if (Knives* knives = _knives.Get(); knives && _listening) knives->KnivesCountChangedEvent.Remove(_subscription);
}

void EnableBallAfterNKnifeShoot::OnKnivesCountChanged() {
  Knives* knives = _knives.Get();
  Ball* ball = _ball.Get();
  if (!knives || !ball || knives->AllKnivesCount() < _knivesCountToEnableBall) return;
  // Dropping the listener here makes the reveal happen once, and the cleared flag keeps OnDestroy
  // from removing it again.
  knives->KnivesCountChangedEvent.Remove(_subscription);
  _listening = false;
  engine::Vector3 position = ball->transform().position();
  // One unit up per required knife: with 3, a ball at height 2 reappears at 5.
  position.y += static_cast<float>(_knivesCountToEnableBall);
  ball->transform().SetPosition(position);
  ball->gameObject().SetActive(true);
}

}  // namespace spire
