/*
 * Keeps the coin balance as a float in PlayerPrefs and shows it, rounded, on the counter of type
 * Coin. No copy is held in memory: each change reads the stored value, writes the new one and
 * refreshes the counter. AddCoins and UseCoins save at once, while coins awaited through
 * WaitForCoin are stored one by one and saved together when the last has arrived.
 */
#include "opponents_and_results/score_group_ui_controller.h"

#include "foundation/math_utility.h"
#include "opponents_and_results/i_collectable_hud.h"
#include "opponents_and_results/score_ui_controller.h"
#include "platform/prefs/player_prefs.h"

namespace spire {

using engine::PlayerPrefs;

void ScoreGroupUIController::SetScoreUIControllers(const std::vector<ScoreUIController*>& counters) {
  _scoreUIControllers.assign(counters.begin(), counters.end());
}

void ScoreGroupUIController::Start() { ShowBalance(false); }

float ScoreGroupUIController::Balance() { return PlayerPrefs::GetFloat(CoinsKey, InitalCoinsCount); }

// Halves round to the even neighbour: 2.5 shows as 2 and 3.5 as 4.
int ScoreGroupUIController::GetCoinAmount() const { return MathUtility::RoundHalfToEven(Balance()); }

void ScoreGroupUIController::Store(float balance) { PlayerPrefs::SetFloat(CoinsKey, balance); }

void ScoreGroupUIController::AddCoins(float count) {
  Store(Balance() + count);
  PlayerPrefs::Save();
  ShowBalance(true);
}

bool ScoreGroupUIController::UseCoins(int count) {
  float balance = Balance();
  // The float balance decides, not the rounded amount on the counter (99.6 cannot pay 100).
  if (balance < static_cast<float>(count)) return false;
  Store(balance - static_cast<float>(count));
  PlayerPrefs::Save();
  ShowBalance(true);
  return true;
}

void ScoreGroupUIController::WaitForCoin(ICollectableHUD* coin) {
  if (!coin) return;
  ++_waitForCoinsCount;
  // The coin's value is read when its event fires, not when the wait begins. With two coins
  // pending, the first arrival stores and shows its value (count 2 to 1), and the second also
  // saves (1 to 0).
  coin->CollectionFinishedEvent.Subscribe(this, [this, coin] {
    Store(Balance() + coin->Value());
    ShowBalance(true);
    if (--_waitForCoinsCount <= 0) {
      _waitForCoinsCount = 0;
      PlayerPrefs::Save();
    }
  });
}

// The first counter of the type wins; empty references are skipped, and callers must handle a null
// result.
ScoreUIController* ScoreGroupUIController::Counter(ScoreType type) const {
  for (const auto& ref : _scoreUIControllers)
    if (ScoreUIController* counter = ref.Get(); counter && counter->Type() == type) return counter;
  return nullptr;
}

engine::Transform* ScoreGroupUIController::GetScoreTransform(ScoreType type) const {
  ScoreUIController* counter = Counter(type);
  return counter ? counter->ImageTransform() : nullptr;
}

void ScoreGroupUIController::SetScoreText(ScoreType type, const std::string& text, bool animate) {
  if (ScoreUIController* counter = Counter(type)) counter->SetText(text, animate);
}

void ScoreGroupUIController::ShowBalance(bool animate) {
  SetScoreText(ScoreType::Coin, std::to_string(GetCoinAmount()), animate);
}

}  // namespace spire
