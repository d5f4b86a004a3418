#pragma once
// A small platform inside a dangerous area that slides left and right; a knife that lands in it is safe
// and stops it for good. In fever it slides to the centre and takes no orders.
#include "platform/math/vector.h"
#include "platform/scene/component.h"
#include "platform/scene/object.h"
#include "platform/scene/routine.h"
#include "platform/tween/tween.h"

namespace spire {

class DangerousArea;
class DangerousAreaSafeParts;

class DangerousAreaSafePart : public engine::Component {
 public:
  struct Settings {
    float moveDuration = 0.6f;
    float feverMoveDuration = 0.3f;
    float moveSize = 0.6f;  // how far left and right of the centre it goes
  };
  void Configure(DangerousAreaSafeParts* parts, DangerousArea* area, const Settings& settings);

  // Slide targets: centre x + moveSize, centre x - moveSize, centre x. Refused (false) in fever.
  bool MoveRight();
  bool MoveLeft();
  bool MoveCenter();
  // Tweens the local x to `x`; ignored once stopped.
  void Move(float x, float duration);
  // A knife landed here: no more sliding.
  void Stop();
  void OnEnterFeverMode();
  void OnExitFeverMode();

  bool Stopped() const { return _stopped; }
  bool InFeverMode() const { return _inFeverMode; }
  float CenterX() const { return _centerLocalPosition.x; }

  void Start() override;
  void OnTriggerEnter(engine::Collider* other) override;

 private:
  engine::Routine SubscribeToFeverNextFrame();

  engine::Ref<DangerousAreaSafeParts> _parts;
  engine::Ref<DangerousArea> _dangerousArea;
  Settings _settings;
  engine::Vector3 _centerLocalPosition;
  engine::Tween _movementTween;
  bool _stopped = false;
  bool _inFeverMode = false;
};

}  // namespace spire
