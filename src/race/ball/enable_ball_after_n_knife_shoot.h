#pragma once
// Hold tutorial: the ball stays hidden until the player has thrown enough knives, then drops in above them.
#include "platform/scene/component.h"
#include "platform/scene/object.h"

namespace spire {

class Ball;
class Knives;

class EnableBallAfterNKnifeShoot : public engine::Component {
 public:
  void Configure(Ball* ball, Knives* knives, int knivesCountToEnableBall);

  void Start() override;
  void OnDestroy() override;

 private:
  void OnKnivesCountChanged();

  engine::Ref<Ball> _ball;
  engine::Ref<Knives> _knives;
  int _knivesCountToEnableBall = 3;
  uint64_t _subscription = 0;
  bool _listening = false;
};

}  // namespace spire
