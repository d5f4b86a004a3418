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
  engine::Trace::Emit("analytics", {{"op", "OnUpgradeKnifeFeatures"}, {"args", {powerLevel, speedLevel}}});
  UpgradeKnifeFeaturesEvent.Invoke(powerLevel, speedLevel);
}

void AnalyticsManager::OnEntryEventDistribution() {
  engine::Trace::Emit("analytics", {{"op", "OnEntryEventDistribution"}, {"args", nlohmann::json::array()}});
  EntryEventDistributionEvent.Invoke();
}

}  // namespace spire::KelvaraGames
