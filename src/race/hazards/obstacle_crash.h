#pragma once
// Breaks a hit obstacle: on the obstacle it cuts the drawn body into pieces at the crash point; on each
// piece it puts the piece back into the level, throws it about and removes it a moment later.
#include "platform/math/vector.h"
#include "platform/scene/component.h"
#include "platform/scene/object.h"
#include "platform/scene/routine.h"

namespace spire {

class ObstacleCrash : public engine::Component {
 public:
  static constexpr float PieceLifetime = 3.0f;
  static constexpr float BonusPieceLifetime = 1.0f;

  void SetCrashPosition(engine::Vector3 position) { _crashPosition = position; }

  void Start() override;

 private:
  engine::Routine ShatterObstacle();
  void ReleasePiece();

  engine::Vector3 _crashPosition;
  engine::Ref<engine::GameObject> _beforeCrashParent;
  bool _isBonus = false;
};

}  // namespace spire
