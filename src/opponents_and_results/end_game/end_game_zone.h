#pragma once
// The first-generation bonus stage: a tower of blocks with a chest on top, circled by balls, thrown at with
// a stock of end-game knives. It waits hidden from its creation until Generate; its blocks' and knives'
// end events decide the level.
#include <functional>

#include "foundation/singleton.h"
#include "platform/math/vector.h"
#include "platform/scene/object.h"
#include "platform/scene/routine.h"

namespace engine {
class Transform;
}

namespace spire {

class EndGameBalls;
class EndGameBlocks;
class EndGameCollectibleCollector;
class EndGameControl;
class EndGameKnives;
class Zone;
class EndGameZone;

// Builds a stage under `parent` at a world position.
using EndGameZoneTemplate = std::function<EndGameZone*(engine::Transform* parent, engine::Vector3 position)>;

class EndGameZone : public Singleton<EndGameZone> {
 public:
  static constexpr int BallsCount = 7;
  static constexpr int BlocksCount = 50;
  static constexpr float CameraDelay = 0.25f;
  static constexpr float MagicCrashInterval = 0.05f;

  // Set by the stage template before the zone awakes.
  struct Parts {
    EndGameBlocks* blocks = nullptr;
    EndGameKnives* knives = nullptr;
    EndGameBalls* balls = nullptr;
    EndGameControl* control = nullptr;
    engine::Transform* cameraPoint = nullptr;
    EndGameCollectibleCollector* collectibleCollector = nullptr;  // removes itself outside its cohort
  };
  void Configure(const Parts& parts);

  // Shows the stage: the ring first, and once the player's ball of `yourZone` sits in it, the tower.
  void Generate(Zone* yourZone);
  // Crashes the remaining tower block by block from the base, MagicCrashInterval apart (the rewarded
  // chest offer).
  void CrashAllBlocksByMagic();
  // Every end-game throw collects the collectible in the collector's reach, if any.
  void CollectCollectible();
  // Whether a throw now would crash a block rather than meet a ball (the autoplayer holds only then).
  bool IsThrowSafe() const;

  EndGameBlocks* Blocks() const { return _blocks.Get(); }
  EndGameKnives* Knives() const { return _knives.Get(); }
  EndGameBalls* Balls() const { return _balls.Get(); }
  EndGameControl* Control() const { return _control.Get(); }
  bool WasGenerated() const { return _generated; }

  void Awake() override;

 private:
  engine::Routine CrashByMagic();

  engine::Ref<EndGameBlocks> _blocks;
  engine::Ref<EndGameKnives> _knives;
  engine::Ref<EndGameBalls> _balls;
  engine::Ref<EndGameControl> _control;
  engine::Ref<EndGameCollectibleCollector> _collectibleCollector;
  engine::Ref<engine::GameObject> _cameraPoint;
  bool _generated = false;
};

}  // namespace spire
