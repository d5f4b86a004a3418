#pragma once
// The second-generation bonus stage: a turning tower of multiplier blocks with a chest on top, thrown at
// with the lane's own control and knife budget while an obstacle guards it. The lane control's
// out-of-knives check decides the level.
#include <functional>

#include "foundation/singleton.h"
#include "platform/math/vector.h"
#include "platform/scene/object.h"

namespace engine {
class Transform;
}

namespace spire {

class EndGameBlocksV2;
class EndGameChestV2;
class EndGameZoneV2;
class Zone;

using EndGameZoneV2Template = std::function<EndGameZoneV2*(engine::Transform* parent, engine::Vector3 position)>;

class EndGameZoneV2 : public Singleton<EndGameZoneV2> {
 public:
  static constexpr float ChestRise = 0.5f;

  using ChestTemplate = std::function<EndGameChestV2*(engine::Transform* parent)>;

  // Set by the stage template before the zone starts.
  struct Parts {
    EndGameBlocksV2* blocks = nullptr;
    ChestTemplate chestTemplate;
    engine::Vector3 cameraRotation;
    engine::Vector3 cameraOffset;
    engine::GameObject* obstacle = nullptr;
  };
  void Configure(const Parts& parts);

  // Shows the stage beside the player's lane `yourZone` and hands the throws back to its control.
  void Generate(Zone* yourZone);
  void CreateChest(engine::Vector3 position);

  EndGameChestV2* Chest() const { return _chest.Get(); }
  EndGameBlocksV2* Blocks() const { return _blocks.Get(); }
  engine::GameObject* Obstacle() const { return _obstacle.Get(); }
  bool WasGenerated() const { return _generated; }

  void Start() override;

 private:
  engine::Ref<EndGameBlocksV2> _blocks;
  ChestTemplate _chestTemplate;
  engine::Vector3 _cameraRotation;
  engine::Vector3 _cameraOffset;
  engine::Ref<engine::GameObject> _obstacle;
  engine::Ref<EndGameChestV2> _chest;
  bool _generated = false;
};

}  // namespace spire
