#pragma once
// The level's coin total: the finish and bonus-stage coins the reward gauge multiplies.

namespace spire {

class GaugePanel {
 public:
  // Coins of the current level's finish and bonus stage; cleared when the gauge panel closes.
  static inline float CoinsCount = 0.0f;
  static void AddBaseCoins(float coins) { CoinsCount += coins; }
};

}  // namespace spire
