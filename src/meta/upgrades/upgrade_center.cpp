/*
 * Keeps the bought counts of the two knife upgrades in PlayerPrefs and derives speed, power,
 * prices and button texts from them. Both purchases run through one Upgrade, told apart by a
 * Feature record: it charges the wallet unless the upgrade is free, stores the count, pushes the
 * new hit period through hitPeriodReceiver, redraws the buttons and then raises UpgradeEvent. The
 * static getters read the stored counts afresh, so they need no instance. Awake fixes the tuning
 * and listens for speed boosts, and Start schedules the first refresh.
 */
#include "meta/upgrades/upgrade_center.h"

#include <algorithm>
#include <optional>

#include "foundation/ab_testing.h"
#include "meta/boosts/workshop_multiplier_mapper.h"
#include "opponents_and_results/wallet/score_group_ui_controller.h"
#include "platform/prefs/player_prefs.h"
#include "platform/scene/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "port/bridge/tj.h"
#include "port/bridge/wb_prefs_store.h"
#include "race/feedback/wrong_action_message.h"
#include "services/analytics/analytics_manager.h"
#include "services/statistics/session_data.h"

namespace spire {

// What tells the two upgrades apart.
struct UpgradeCenter::Feature {
  const char* key;
  const char* reportedKey;
  void (*report)(int level);
  SessionAction action;
};

namespace {
const UpgradeCenter::Feature SpeedFeature{UpgradeCenter::SpeedKey, UpgradeCenter::ReportedSpeedKey, TJ::Upgrade_Speed,
                                          SessionAction::UpSpd};
const UpgradeCenter::Feature PowerFeature{UpgradeCenter::PowerKey, UpgradeCenter::ReportedPowerKey, TJ::Upgrade_Power,
                                          SessionAction::UpPw};

// Empty until Tunings fills it. A function-local static is built on first call, so it does not
// depend on the order in which other statics are set up.
std::optional<UpgradeCenter::Tuning>& RunTuning() {
  static std::optional<UpgradeCenter::Tuning> tuning;
  return tuning;
}

int StoredCount(const char* key) { return engine::PlayerPrefs::GetInt(key, 0); }

// Without a wallet nothing can be paid; a balance equal to the price is enough.
bool CanPay(int price) {
  ScoreGroupUIController* wallet = ScoreGroupUIController::Instance();
  return wallet && wallet->GetCoinAmount() >= price;
}
}  // namespace

const UpgradeCenter::Tuning& UpgradeCenter::Tunings() {
  // Ten speed upgrades give 1.0 + 0.15 * 10 = 2.5 in the test group and 0.5 + 0.016 * 10 = 0.66
  // outside it, before any boost.
  if (!RunTuning()) RunTuning() = IsInAB() ? Tuning{1.0f, 0.15f, 40, 40} : Tuning{0.5f, 0.016f, 29, 29};
  return *RunTuning();
}

void UpgradeCenter::ForgetTuning() { RunTuning().reset(); }

bool UpgradeCenter::IsInAB() { return ABTesting::HasCohorts(ABCohort::EasierSculpting) || ABTesting::IsInCombinedAb(); }

int UpgradeCenter::SpeedUpgradeCount() { return StoredCount(SpeedKey); }
int UpgradeCenter::PowerUpgradeCount() { return StoredCount(PowerKey); }
int UpgradeCenter::SpeedUpgradeCountClamped() { return std::min(SpeedUpgradeCount(), MaxSpeedUpgradeCount()); }
int UpgradeCenter::PowerUpgradeCountClamped() { return std::min(PowerUpgradeCount(), MaxPowerUpgradeCount()); }

// Three upgrades give 1 + 1 * 3 = 4, then the boost multiplies the sum. The clamped count keeps
// purchases past the maximum from adding power.
float UpgradeCenter::Power() {
  return (DefaultPower + PowerUpgradeStep * static_cast<float>(PowerUpgradeCountClamped())) *
         WorkshopMultiplierMapper::powerMultiplier;
}

float UpgradeCenter::Speed() {
  const Tuning& tuning = Tunings();
  return (tuning.defaultSpeed + tuning.speedUpgradeStep * static_cast<float>(SpeedUpgradeCountClamped())) *
         WorkshopMultiplierMapper::speedMultiplier;
}

// A spread of a tenth either way around one over the speed: speed 2 gives 0.45 to 0.55 seconds.
// The speed must be above zero, since it divides.
FloatRange UpgradeCenter::HitPeriodRange(float speed) { return {0.9f / speed, 1.1f / speed}; }

void UpgradeCenter::Configure(const Parts& parts) {
  _speedButton = parts.speedUpgareButton;
  _speedLevelText = parts.speedUpgareLevelText;
  _speedPriceText = parts.speedUpgarePriceText;
  _speedPriceCoin = parts.speedUpgarePriceCoin;
  _powerButton = parts.powerUpgareButton;
  _powerLevelText = parts.powerUpgareLevelText;
  _powerPriceText = parts.powerUpgarePriceText;
  _powerPriceCoin = parts.powerUpgarePriceCoin;
}

void UpgradeCenter::Awake() {
  Singleton::Awake();
  Tunings();  // fixed from here on, whatever the cohorts say later
  // A speed boost starting or ending changes the knives' hit period at once.
  _speedBoost = WorkshopMultiplierMapper::SpeedMultiplierChangedEvent.Subscribe([this] { Apply(); });
}

void UpgradeCenter::Start() { StartCoroutine(ApplyLater()); }

engine::Routine UpgradeCenter::ApplyLater() {
  co_await engine::WaitForSecondsRealtime{StartDelay};
  Apply();
  UpdateButtons();
}

void UpgradeCenter::UpgradeSpeed(bool withoutCoins) { Upgrade(SpeedFeature, withoutCoins); }
void UpgradeCenter::UpgradePower(bool withoutCoins) { Upgrade(PowerFeature, withoutCoins); }

bool UpgradeCenter::IsEnoughCoinsForUpgradeSpeed() const {
  // Uses the unclamped count, as Upgrade does, so the answer and the charge rest on the same
  // price.
  return CanPay(CalculateUpgradePrice(SpeedUpgradeCount()));
}
bool UpgradeCenter::IsEnoughCoinsForUpgradePower() const {
  return CanPay(CalculateUpgradePrice(PowerUpgradeCount()));
}

// The count is not bounded here: past the maximum a purchase still costs and counts, but changes nothing.
void UpgradeCenter::Upgrade(const Feature& feature, bool withoutCoins) {
  // The price follows the count before this purchase: with 2 already bought the next one costs 2 *
  // 20 + 300 = 340.
  const int count = StoredCount(feature.key);
  if (!withoutCoins) {
    ScoreGroupUIController* wallet = ScoreGroupUIController::Instance();
    // Payment comes before any change, so a refused purchase leaves the count, the buttons and the
    // listeners untouched.
    if (!wallet || !wallet->UseCoins(CalculateUpgradePrice(count))) {
      if (WrongActionMessage* message = WrongActionMessage::Instance()) message->ShowNoMoney();
      return;
    }
  }
  // Must be stored before Apply and UpdateButtons, which read the count back from the prefs rather
  // than take it as an argument.
  engine::PlayerPrefs::SetInt(feature.key, count + 1);
  engine::PlayerPrefs::Save();
  Apply();
  UpdateButtons();
  SessionData::RegistorAction(feature.action);
  // Raised after the new count and hit period are in place, so listeners already see the upgraded
  // values.
  UpgradeEvent.Invoke();
  if (KelvaraGames::AnalyticsManager* analytics = KelvaraGames::AnalyticsManager::Instance())
    analytics->OnUpgradeKnifeFeatures(PowerUpgradeCount(), SpeedUpgradeCount());
}

void UpgradeCenter::Apply() {
  // With no receiver set the push is dropped; the receiver gets the period at the next Apply.
  if (hitPeriodReceiver) hitPeriodReceiver(HitPeriodRange(Speed()));
}

void UpgradeCenter::UpdateButtons() {
  UpdateButton(SpeedFeature, _speedButton.Get(), _speedLevelText.Get(), _speedPriceText.Get(), _speedPriceCoin.Get());
  UpdateButton(PowerFeature, _powerButton.Get(), _powerLevelText.Get(), _powerPriceText.Get(), _powerPriceCoin.Get());
}

// Every displayed level reaches the port once: the last one reported is kept under the port's own key.
void UpgradeCenter::UpdateButton(const Feature& feature, engine::Button* button, engine::Text* levelText,
                                 engine::Text* priceText, engine::GameObject* priceCoin) {
  if (button) button->interactable = true;
  const int count = StoredCount(feature.key);
  const int level = DisplayedLevel(count);
  // The default of -1 matches no level of a count from 0 up, as those start at 2, so the first
  // refresh reports even a fresh player.
  if (WbPrefsStore::GetInt(feature.reportedKey, -1) != level) {
    feature.report(level);
    WbPrefsStore::SetInt(feature.reportedKey, level);
  }
  if (levelText) levelText->text = LevelCaption + std::to_string(level);
  if (priceText) priceText->text = std::to_string(CalculateUpgradePrice(count));
  if (priceCoin) priceCoin->SetActive(true);
}

}  // namespace spire
