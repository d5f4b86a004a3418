#pragma once
// The root component of a level's content: names the player's lane and the first opponent lane.
#include "platform/scene/component.h"
#include "platform/scene/object.h"

namespace spire {

class Zone;

class LevelEnvironment : public engine::Component {
 public:
  // Set by the level template while the level is being built.
  void SetZones(Zone* yourZone, Zone* opponentZone);

  Zone* YourZone() const { return _yourZone.Get(); }
  // The first opponent lane, or none; only this lane takes part in finish timing and the bot progress bar.
  Zone* OpponentZone() const { return _opponentZone.Get(); }

 private:
  engine::Ref<Zone> _yourZone;
  engine::Ref<Zone> _opponentZone;
};

}  // namespace spire
