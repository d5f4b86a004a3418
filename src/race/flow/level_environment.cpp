/*
 * Holds the two lanes, which stay empty until SetZones names them.
 */
#include "race/flow/level_environment.h"

#include "race/lane/zone.h"

namespace spire {

void LevelEnvironment::SetZones(Zone* yourZone, Zone* opponentZone) {
  _yourZone = yourZone;
  _opponentZone = opponentZone;
}

}  // namespace spire
