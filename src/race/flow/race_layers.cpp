/*
 * Registers the race's layer names with the engine and turns off collisions between pairs of
 * layers, so that an object's layer alone decides what it can meet.
 */
#include "race/flow/race_layers.h"

#include "platform/physics/layer_mask.h"
#include "platform/physics/physics.h"

namespace spire::RaceLayers {

void Install() {
  engine::LayerMask::SetLayerName(Pole, "Pole");
  engine::LayerMask::SetLayerName(Ground, "Ground");
  engine::LayerMask::SetLayerName(Ball, "Ball");
  engine::LayerMask::SetLayerName(OpponentPole, "OpponentPole");
  engine::LayerMask::SetLayerName(Knife, "Knife");
  engine::LayerMask::SetLayerName(CrashedKnife, "CrashedKnife");
  engine::LayerMask::SetLayerName(Finish, "Finish");
  engine::LayerMask::SetLayerName(Obstacle, "Obstacle");
  engine::LayerMask::SetLayerName(DangerousArea, "DangerousArea");
  engine::LayerMask::SetLayerName(Water, "Water");
  engine::LayerMask::SetLayerName(SafePart, "SafePart");
  engine::LayerMask::SetLayerName(EndGameBlock, "EndGameBlock");
  engine::LayerMask::SetLayerName(EndGameCollectible, "EndGameCollectible");
  engine::LayerMask::SetLayerName(NoCollision, "NoCollision");
  // Runs over all 32 layer indices, named or not, so the rules below also cover the unnamed layers
  // 20 to 23.
  for (int layer = 0; layer < 32; ++layer) {
    // Crashed pieces ignore one another too, because the loop also reaches the pair (13, 13);
    // Ground, 9, is the only index left out.
    if (layer != Ground) engine::Physics::IgnoreLayerCollision(CrashedKnife, layer);
    engine::Physics::IgnoreLayerCollision(NoCollision, layer);
    // Ring collectibles meet only their collector.
    if (layer != EndGameCollectible) engine::Physics::IgnoreLayerCollision(EndGameCollectible, layer);
  }
}

}  // namespace spire::RaceLayers
