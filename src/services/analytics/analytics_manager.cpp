/*
 * Passes game reports on to whoever has subscribed, leaving a trace entry for each one. Every
 * report method follows the same two steps: it emits a trace record holding the operation's name
 * and an argument array, then invokes the matching event with the same values. Nothing is stored,
 * counted or filtered between the two, so a report made twice is traced and raised twice. The hub
 * itself is created on demand and moved out of any parent so that it can live across scene loads.
 */
#include "services/analytics/analytics_manager.h"

#include "platform/core/trace.h"
#include "platform/scene/game_object.h"

namespace spire::KelvaraGames {

AnalyticsManager* AnalyticsManager::EnsureExists() {
  if (AnalyticsManager* live = Instance()) return live;
  return engine::GameObject::Create("AnalyticsManager")->AddComponent<AnalyticsManager>();
}

void AnalyticsManager::Awake() {
  Singleton::Awake();
  gameObject().transform().SetParent(nullptr);
  engine::GameObject::DontDestroyOnLoad(&gameObject());
}

void AnalyticsManager::OnUpgradeKnifeFeatures(int powerLevel, int speedLevel) {
  // The trace comes before the event, so anything a handler traces appears after this record. Two
  // numbers in braces form a JSON array: levels 3 and 5 give args [3,5].
  engine::Trace::Emit("analytics", {{"op", "OnUpgradeKnifeFeatures"}, {"args", {powerLevel, speedLevel}}});
  UpgradeKnifeFeaturesEvent.Invoke(powerLevel, speedLevel);
}

void AnalyticsManager::OnEntryEventDistribution() {
  // The explicit empty array keeps args a list even for an operation without arguments, so every
  // record has the same shape.
  engine::Trace::Emit("analytics", {{"op", "OnEntryEventDistribution"}, {"args", nlohmann::json::array()}});
  EntryEventDistributionEvent.Invoke();
}

void AnalyticsManager::OnUnlockKnife(int knifeCount) {
  // A single number in braces could be taken as the bare number, so the one-element array is
  // spelled out: 4 knives give [4], not 4.
  engine::Trace::Emit("analytics", {{"op", "OnUnlockKnife"}, {"args", nlohmann::json::array({knifeCount})}});
  UnlockKnifeEvent.Invoke(knifeCount);
}

void AnalyticsManager::SendSculptureClickCount(int clickCount) {
  engine::Trace::Emit("analytics", {{"op", "SendSculptureClickCount"}, {"args", nlohmann::json::array({clickCount})}});
  SendSculptureClickCountEvent.Invoke(clickCount);
}

void AnalyticsManager::OnSculptureCreated(int sculptureCount) {
  engine::Trace::Emit("analytics", {{"op", "OnSculptureCreated"}, {"args", nlohmann::json::array({sculptureCount})}});
  SculptureCreatedEvent.Invoke(sculptureCount);
}

void AnalyticsManager::SendExpoData(int unlockedHoldersCount, int placedSculpturesCount) {
  engine::Trace::Emit("analytics", {{"op", "SendExpoData"}, {"args", {unlockedHoldersCount, placedSculpturesCount}}});
  ExpoDataEvent.Invoke(unlockedHoldersCount, placedSculpturesCount);
}

void AnalyticsManager::ExpoCoinsCollect(int coins) {
  engine::Trace::Emit("analytics", {{"op", "ExpoCoinsCollect"}, {"args", nlohmann::json::array({coins})}});
  ExpoCoinsCollectEvent.Invoke(coins);
}

// The names differ here: the trace records "PurchaseEvent", while handlers have to subscribe to
// ExpoSpacePurchasedEvent.
void AnalyticsManager::PurchaseEvent(int index, int unlockedHoldersCount) {
  engine::Trace::Emit("analytics", {{"op", "PurchaseEvent"}, {"args", {index, unlockedHoldersCount}}});
  ExpoSpacePurchasedEvent.Invoke(index, unlockedHoldersCount);
}

// No flag is kept here or in the other first-time reports: every call traces and raises, so the
// once-per-installation rule is the caller's to keep.
void AnalyticsManager::OnFirstTimeWorkshopEnter() {
  engine::Trace::Emit("analytics", {{"op", "OnFirstTimeWorkshopEnter"}, {"args", nlohmann::json::array()}});
  FirstTimeWorkshopEnterEvent.Invoke();
}

void AnalyticsManager::OnFirstTimeWorkshopExit() {
  engine::Trace::Emit("analytics", {{"op", "OnFirstTimeWorkshopExit"}, {"args", nlohmann::json::array()}});
  FirstTimeWorkshopExitEvent.Invoke();
}

void AnalyticsManager::OnFirstTimeSculptureCreated() {
  engine::Trace::Emit("analytics", {{"op", "OnFirstTimeSculptureCreated"}, {"args", nlohmann::json::array()}});
  FirstTimeSculptureCreatedEvent.Invoke();
}

void AnalyticsManager::OnFirstTimeExpoEnter() {
  engine::Trace::Emit("analytics", {{"op", "OnFirstTimeExpoEnter"}, {"args", nlohmann::json::array()}});
  FirstTimeExpoEnterEvent.Invoke();
}

void AnalyticsManager::OnFirstTimeExpoExit() {
  engine::Trace::Emit("analytics", {{"op", "OnFirstTimeExpoExit"}, {"args", nlohmann::json::array()}});
  FirstTimeExpoExitEvent.Invoke();
}

}  // namespace spire::KelvaraGames
