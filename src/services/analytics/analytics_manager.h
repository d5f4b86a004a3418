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
  engine::Event<int> UnlockKnifeEvent;
  engine::Event<int> SendSculptureClickCountEvent;
  engine::Event<int> SculptureCreatedEvent;
  engine::Event<int, int> ExpoDataEvent;
  engine::Event<int> ExpoCoinsCollectEvent;
  engine::Event<int, int> ExpoSpacePurchasedEvent;
  engine::Event<> FirstTimeWorkshopEnterEvent;
  engine::Event<> FirstTimeWorkshopExitEvent;
  engine::Event<> FirstTimeSculptureCreatedEvent;
  engine::Event<> FirstTimeExpoEnterEvent;
  engine::Event<> FirstTimeExpoExitEvent;

  // Knife power or speed was upgraded; both stored counts after the purchase.
  void OnUpgradeKnifeFeatures(int powerLevel, int speedLevel);
  // The session's third notable action was registered.
  void OnEntryEventDistribution();
  // The next knife skin is unlocked; the number of unlocked knives.
  void OnUnlockKnife(int knifeCount);
  // The workshop is left; the taps on the rock.
  void SendSculptureClickCount(int clickCount);
  // A statue is finished; the number of ready statues.
  void OnSculptureCreated(int sculptureCount);
  // A statue was placed in the exhibition.
  void SendExpoData(int unlockedHoldersCount, int placedSculpturesCount);
  // Statue coins were collected.
  void ExpoCoinsCollect(int coins);
  // An exhibition place was bought.
  void PurchaseEvent(int index, int unlockedHoldersCount);
  // Once per installation each.
  void OnFirstTimeWorkshopEnter();
  void OnFirstTimeWorkshopExit();
  void OnFirstTimeSculptureCreated();
  void OnFirstTimeExpoEnter();
  void OnFirstTimeExpoExit();

  void Awake() override;
};

}  // namespace spire::KelvaraGames
