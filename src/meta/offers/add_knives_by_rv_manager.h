#pragma once
// Pays the free-knives offer: lifts the player's ball out of the way and throws `knivesCount` knives
// under it, one a frame, so the lane starts that many steps higher.
#include "platform/scene/component.h"
#include "platform/scene/event.h"
#include "platform/scene/object.h"
#include "platform/scene/routine.h"

namespace spire {

class AddKnivesUIController;
class LevelManager;
class Zone;

class AddKnivesByRvManager : public engine::Component {
 public:
  void Configure(AddKnivesUIController* offer, int knivesCount = 15);

  // Starts the free knives on the player's lane.
  void CreateKnives();
  int KnivesCount() const { return knivesCount; }

  void Start() override;
  void OnDestroy() override;

 private:
  engine::Routine CreateKnivesRoutine(engine::Ref<Zone> zone);

  engine::Ref<LevelManager> levelManager;
  engine::Ref<AddKnivesUIController> addKnivesUIController;
  int knivesCount = 15;
  engine::Subscription _watched;
};

}  // namespace spire
