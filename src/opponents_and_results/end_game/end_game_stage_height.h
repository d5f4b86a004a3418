#pragma once
// The later bonus stages stand at the height of the player's knife in hand, so its throws meet them.
#include "platform/scene/transform.h"
#include "race/knives/knife.h"
#include "race/knives/knives.h"
#include "race/lane/zone.h"

namespace spire {

inline void MoveToKnifeInHandHeight(engine::Transform& stage, Zone* yourZone) {
  Knives* knives = yourZone ? yourZone->GetKnives() : nullptr;
  Knife* knife = knives ? knives->Current() : nullptr;
  if (!knife) return;
  engine::Vector3 position = stage.position();
  position.y = knife->transform().position().y;
  stage.SetPosition(position);
}

}  // namespace spire
