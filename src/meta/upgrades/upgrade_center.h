#pragma once
// The carving knives' two upgrades, power and speed, bought with coins (or free after a rewarded video):
// the stored counts, the effective power and speed they give, the price of the next level, and the two
// buttons' level and price texts.
#include <functional>
#include <string>

#include "foundation/float_range.h"
#include "foundation/singleton.h"
#include "platform/scene/event.h"
#include "platform/scene/object.h"
#include "platform/scene/routine.h"

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine

namespace spire {

class UpgradeCenter : public Singleton<UpgradeCenter> {
 public:
  static constexpr const char* SpeedKey = "UpgradeSpeed";
  static constexpr const char* PowerKey = "UpgradePower";
  // The port's record of the levels it was last told of.
  static constexpr const char* ReportedSpeedKey = "SpeedUpgradeCount";
  static constexpr const char* ReportedPowerKey = "PowerUpgradeCount";
  static constexpr const char* LevelCaption = "等级 ";
  static constexpr float DefaultPower = 1.0f;
  static constexpr float PowerUpgradeStep = 1.0f;
  static constexpr float StartDelay = 0.2f;  // real seconds after start before the first refresh

  // The tuning of this run, fixed at first use from the cohorts.
  struct Tuning {
    float defaultSpeed;
    float speedUpgradeStep;
    int maxSpeedUpgradeCount;
    int maxPowerUpgradeCount;
  };
  static const Tuning& Tunings();
  // Forgets the tuning so that the next use takes the cohorts again (a fresh process, tests).
  static void ForgetTuning();

  static bool IsInAB();
  static int SpeedUpgradeCount();
  static int PowerUpgradeCount();
  static int MaxSpeedUpgradeCount() { return Tunings().maxSpeedUpgradeCount; }
  static int MaxPowerUpgradeCount() { return Tunings().maxPowerUpgradeCount; }
  static int SpeedUpgradeCountClamped();
  static int PowerUpgradeCountClamped();
  // Damage of one carving hit before truncation, with the power boost.
  static float Power();
  // Strikes per second of each carving knife, with the speed boost.
  static float Speed();
  // The carving knives' seconds between hits at `speed`.
  static FloatRange HitPeriodRange(float speed);
  static int CalculateUpgradePrice(int level) { return level * 20 + 300; }
  // The level a button shows: a fresh player sees 2.
  static int DisplayedLevel(int count) { return count + 2; }

  // Set by the interface builder before the centre starts; any part may be absent.
  struct Parts {
    engine::Button* speedUpgareButton = nullptr;
    engine::Text* speedUpgareLevelText = nullptr;
    engine::Text* speedUpgarePriceText = nullptr;
    engine::GameObject* speedUpgarePriceCoin = nullptr;
    engine::Button* powerUpgareButton = nullptr;
    engine::Text* powerUpgareLevelText = nullptr;
    engine::Text* powerUpgarePriceText = nullptr;
    engine::GameObject* powerUpgarePriceCoin = nullptr;
  };
  void Configure(const Parts& parts);

  // Raised after every upgrade; carving knives play their upgrade effect on it.
  engine::Event<> UpgradeEvent;
  // Takes the hit period of every `Apply`; the carving knives set it.
  std::function<void(FloatRange)> hitPeriodReceiver;

  void UpgradeSpeed(bool withoutCoins);
  void UpgradePower(bool withoutCoins);
  bool IsEnoughCoinsForUpgradeSpeed() const;
  bool IsEnoughCoinsForUpgradePower() const;
  // Pushes the current speed into the carving knives' hit period.
  void Apply();
  void UpdateButtons();

  void Awake() override;
  void Start() override;

  // What tells the two upgrades apart (their keys and port report).
  struct Feature;

 private:
  void Upgrade(const Feature& feature, bool withoutCoins);
  void UpdateButton(const Feature& feature, engine::Button* button, engine::Text* levelText, engine::Text* priceText,
                    engine::GameObject* priceCoin);
  engine::Routine ApplyLater();

  engine::Ref<engine::Button> _speedButton;
  engine::Ref<engine::Text> _speedLevelText;
  engine::Ref<engine::Text> _speedPriceText;
  engine::Ref<engine::GameObject> _speedPriceCoin;
  engine::Ref<engine::Button> _powerButton;
  engine::Ref<engine::Text> _powerLevelText;
  engine::Ref<engine::Text> _powerPriceText;
  engine::Ref<engine::GameObject> _powerPriceCoin;
  engine::Subscription _speedBoost;
};

}  // namespace spire
