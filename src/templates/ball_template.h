#pragma once
// The lane's ball: a sphere body that only moves up and down its column, a striped beach-ball or
// football look, a character face, trail and squash.
#include "race/lane/zone.h"

namespace spire {

// A ball template for one side (the player's ball is cool, an opponent's warm).
BallTemplate MakeBallTemplate(bool isYours);

}  // namespace spire
