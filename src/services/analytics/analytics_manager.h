#pragma once
// The analytics hub every game report goes through: each operation only raises its event, and the
// handlers of the outside services subscribe to those. Every operation is also written to the trace.
#include "foundation/singleton.h"
#include "platform/scene/event.h"

namespace spire::KelvaraGames {

class AnalyticsManager : public Singleton<AnalyticsManager> {
 public:
  // Creates the hub (kept across scene loads) unless one lives.
  static AnalyticsManager* EnsureExists();

  engine::Event<int, int> UpgradeKnifeFeaturesEvent;  // power count, speed count
  engine::Event<> EntryEventDistributionEvent;

  // Knife power or speed was upgraded; both stored counts after the purchase.
  void OnUpgradeKnifeFeatures(int powerLevel, int speedLevel);
  // The session's third notable action was registered.
  void OnEntryEventDistribution();

  void Awake() override;
};

}  // namespace spire::KelvaraGames
