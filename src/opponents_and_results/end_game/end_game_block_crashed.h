#pragma once
// A broken piece of a crashed block: pushed outwards and up once, pulled down harder than gravity, gone
// after Lifetime seconds.
#include "platform/math/vector.h"
#include "platform/scene/component.h"

namespace spire {

class EndGameBlockCrashed : public engine::Component {
 public:
  static constexpr float Lifetime = 2.0f;
  static constexpr float AdditionalGravity = 30.0f;

  // The tower's base: a piece right of it flies right, else left.
  void SetTowerBase(engine::Vector3 base) { _towerBase = base; }

  void Start() override;
  void FixedUpdate() override;

 private:
  engine::Vector3 _towerBase;
};

}  // namespace spire
