/*
 * Opens the multiplier-tower stage in a single pass. Generate removes the balls, shows the
 * obstacle, places the stage, starts the tower, turns the camera and gives control back to the
 * lane. The chest follows from the tower's callback, which reports the position to put it above.
 */
#include "opponents_and_results/end_game/end_game_zone_v2.h"

#include "opponents_and_results/end_game/end_game_blocks_v2.h"
#include "opponents_and_results/end_game/end_game_chest_v2.h"
#include "opponents_and_results/end_game/end_game_stage_height.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene_manager.h"
#include "race/ball/ball.h"
#include "race/camera/camera_follower.h"
#include "race/control/control.h"
#include "race/lane/zone.h"

namespace spire {

void EndGameZoneV2::Configure(const Parts& parts) {
  _blocks = parts.blocks;
  _chestTemplate = parts.chestTemplate;
  _cameraRotation = parts.cameraRotation;
  _cameraOffset = parts.cameraOffset;
  _obstacle = parts.obstacle;
}

// Generate has to come after this, or the obstacle it shows would be hidden again.
void EndGameZoneV2::Start() {
  if (engine::GameObject* obstacle = _obstacle.Get()) obstacle->SetActive(false);
}

void EndGameZoneV2::Generate(Zone* yourZone) {
  if (_generated) return;
  _generated = true;
  for (Ball* ball : engine::FindObjectsOfType<Ball>()) engine::GameObject::Destroy(&ball->gameObject());
  if (engine::GameObject* obstacle = _obstacle.Get()) obstacle->SetActive(true);
  MoveToKnifeInHandHeight(transform(), yourZone);
  // The callback may outlive the zone; through the handle it then does nothing.
  engine::Ref<EndGameZoneV2> self(this);
  if (EndGameBlocksV2* blocks = _blocks.Get())
    blocks->Generate([self](engine::Vector3 last) {
      // A last position at y = 10 puts the chest at y = 10.5.
      if (EndGameZoneV2* zone = self.Get()) zone->CreateChest(last + engine::Vector3(0.0f, ChestRise, 0.0f));
    });
  if (CameraFollower* camera = CameraFollower::Instance()) {
    camera->SetTargetOffset(_cameraOffset);
    camera->SetTargetRotation(_cameraRotation);
  }
  if (Control* control = yourZone ? yourZone->GetControl() : nullptr) control->Enable();
}

void EndGameZoneV2::CreateChest(engine::Vector3 position) {
  // A repeated call keeps the chest already held; without a template the stage has none.
  if (_chest || !_chestTemplate) return;
  EndGameChestV2* chest = _chestTemplate(&transform());
  if (!chest) return;
  chest->transform().SetPosition(position);
  _chest = chest;
}

}  // namespace spire
