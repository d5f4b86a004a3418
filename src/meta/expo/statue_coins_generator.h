#pragma once
// One place's statue coin generator: it fills over real time (10 coins every 3 s, faster under the
// exhibition speed boost), also while the game is closed, up to 200 coins (times the capacity boost).
// It shows its fill on a bar, the count rounded down, and a pile of up to ten coins, one per tenth of the
// capacity, that the collector flies to the wallet.
#include <string>

#include "opponents_and_results/wallet/coin_template.h"
#include "platform/scene/component.h"
#include "platform/scene/object.h"
#include "platform/scene/routine.h"

namespace engine {
class GameObject;
class TextMesh;
class Transform;
}  // namespace engine

namespace spire {

class AbstractProgressBar;
class CollectibleHUDCollector;
class StatueCoinsCollector;

class StatueCoinsGenerator : public engine::Component {
 public:
  static constexpr const char* CountKeyPrefix = "StatueCoinsGenerator_Count_";
  static constexpr const char* TimeKeyPrefix = "StatueCoinsGenerator_Time_";
  static constexpr float GenerationStepCount = 10.0f;
  static constexpr float GenerationPeriod = 3.0f;
  static constexpr int VisualCoinsCount = 10;
  static constexpr float BaseMaxCount = 200.0f;
  static constexpr float VisualCoinStep = 0.15f;  // local height between pile coins
  static constexpr float VisualCoinMoveDuration = 0.2f;
  static constexpr int GeneratorsCount = 14;      // ids the menu's idle test looks at

  struct Parts {
    AbstractProgressBar* progressBar = nullptr;
    engine::TextMesh* countText = nullptr;
    StatueCoinsCollector* collector = nullptr;
    CoinTemplate coinTemplate;
    engine::Transform* visualCoinsPoint = nullptr;
    engine::Transform* visualCoinsSpawnPoint = nullptr;
    int id = 0;
  };
  void Configure(const Parts& parts);

  int GeneratorId() const { return _id; }
  // Coins waiting; every write is clamped into 0 … MaxCount and stored.
  float GeneratedCoinsCount();
  void SetGeneratedCoinsCount(float count);
  static float MaxCount();
  bool IsMax();
  bool IsRunning() const { return _isRunning; }

  // For the menu's marker: no generator is partly filled, and at least one has ever stored a count.
  static bool IsAllGeneratorsIdle();
  // Coins generated since the time stored under `timeKey` (0 when absent or unreadable).
  static float GetOfflineTimeGeneration(const std::string& timeKey);

  // Lowers the count by `amount` (not below 0), animating the bar; returns the count before.
  float ClaimCoins(float amount);
  // The pile's highest coin, or none.
  CollectibleHUDCollector* GetVisualCoin() const;
  int GetVisualCoinsCount() const;

  // Adds the time away (while below the capacity) and shows the count at once.
  void Load();
  // Stores now as the time of the last save.
  void Save();

  void Start() override;
  void OnApplicationFocus(bool hasFocus) override;
  void OnApplicationPause(bool paused) override;
  void OnDestroy() override;

 private:
  engine::Routine Generate();
  void UpdateView(bool animate);
  void Leave();
  void Return();
  std::string CountKey() const;
  std::string TimeKey() const;

  engine::Ref<AbstractProgressBar> _progressBar;
  engine::Ref<engine::TextMesh> _countText;
  engine::Ref<StatueCoinsCollector> _collector;
  CoinTemplate _coinTemplate;
  engine::Ref<engine::GameObject> _visualCoinsPoint, _visualCoinsSpawnPoint;
  int _id = 0;
  bool _isRunning = false;
  float _generatedCount = -1.0f;  // read from the store on first use
  int _shownCount = -1;
};

}  // namespace spire
