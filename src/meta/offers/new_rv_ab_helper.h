#pragma once
// Which rewarded-video experiment the player is in: every boost and offer checks it.
namespace spire {

class NewRVABHelper {
 public:
  // Any of the new rewarded-video cohorts.
  static bool IsInAB();
  static bool IsIn2RocksAb();
  static bool IsInFlyingGift();
};

}  // namespace spire
