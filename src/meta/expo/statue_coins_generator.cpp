/*
 * Grows a coin count up to MaxCount, by a step per period while running and by elapsed time after
 * an absence. Changes pass through SetGeneratedCoinsCount, which limits and stores the count, and
 * UpdateView then draws it as bar, number and coin pile. Start loads the stored count and begins
 * the Generate loop; Leave stamps the time and Return adds what the absence earned. _isRunning
 * pairs those two, so an absence reported by both focus and pause counts once.
 */
#include "meta/expo/statue_coins_generator.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>

#include "meta/boosts/expo_multiplier_mapper.h"
#include "meta/workshop/invariant_time.h"
#include "meta/expo/statue_coins_collector.h"
#include "opponents_and_results/hud/abstract_progress_bar.h"
#include "opponents_and_results/wallet/collectible_hud_collector.h"
#include "platform/clock/clock.h"
#include "platform/prefs/player_prefs.h"
#include "platform/render/text_mesh.h"
#include "platform/scene/game_object.h"
#include "platform/tween/transform_tweens.h"

namespace spire {

using engine::PlayerPrefs;

namespace {

std::string CountKeyOf(int id) { return StatueCoinsGenerator::CountKeyPrefix + std::to_string(id); }
std::string TimeKeyOf(int id) { return StatueCoinsGenerator::TimeKeyPrefix + std::to_string(id); }

// A stored count that is not a number reads as empty.
float StoredCount(const std::string& key) {
  const float count = PlayerPrefs::GetFloat(key, 0.0f);
  return std::isfinite(count) ? count : 0.0f;
}

}  // namespace

void StatueCoinsGenerator::Configure(const Parts& parts) {
  _progressBar = parts.progressBar;
  _countText = parts.countText;
  _collector = parts.collector;
  _coinTemplate = parts.coinTemplate;
  _visualCoinsPoint = parts.visualCoinsPoint ? &parts.visualCoinsPoint->gameObject() : nullptr;
  _visualCoinsSpawnPoint = parts.visualCoinsSpawnPoint ? &parts.visualCoinsSpawnPoint->gameObject() : nullptr;
  _id = parts.id;
}

std::string StatueCoinsGenerator::CountKey() const { return CountKeyOf(_id); }
std::string StatueCoinsGenerator::TimeKey() const { return TimeKeyOf(_id); }

float StatueCoinsGenerator::MaxCount() { return BaseMaxCount * ExpoMultiplierMapper::capacityMultiplier; }

float StatueCoinsGenerator::GeneratedCoinsCount() {
  // A negative count means not read yet. The clamp keeps it from being negative again, so the
  // store is read once.
  if (_generatedCount < 0.0f) _generatedCount = std::clamp(StoredCount(CountKey()), 0.0f, MaxCount());
  return _generatedCount;
}

void StatueCoinsGenerator::SetGeneratedCoinsCount(float count) {
  _generatedCount = std::isfinite(count) ? std::clamp(count, 0.0f, MaxCount()) : 0.0f;
  PlayerPrefs::SetFloat(CountKey(), _generatedCount);
  PlayerPrefs::Save();
}

bool StatueCoinsGenerator::IsMax() {
  const float a = GeneratedCoinsCount(), b = MaxCount();
  // The tolerance is a millionth of the larger value: with a maximum of 100, 99.99995 is full and
  // 99.999 is not. The tiny second term keeps it above zero when both are 0, where the strict
  // comparison would fail.
  const float tolerance =
      std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), std::numeric_limits<float>::denorm_min() * 8.0f);
  return std::fabs(a - b) < tolerance;
}

float StatueCoinsGenerator::GetOfflineTimeGeneration(const std::string& timeKey) {
  if (!PlayerPrefs::HasKey(timeKey)) return 0.0f;
  const auto stored = InvariantTime::Parse(PlayerPrefs::GetString(timeKey));
  if (!stored) return 0.0f;
  const double seconds = std::chrono::duration<double>(engine::Clock::UtcNow() - *stored).count();
  // A clock set back since the save gives nothing rather than taking coins away.
  if (!(seconds > 0.0)) return 0.0f;
  // Parts of a period count too: 2.5 periods away give 2.5 steps. The result is not limited here;
  // SetGeneratedCoinsCount cuts the sum to the maximum.
  return static_cast<float>(seconds * GenerationStepCount / GenerationPeriod);
}

bool StatueCoinsGenerator::IsAllGeneratorsIdle() {
  const float max = MaxCount();
  bool anyStored = false;
  for (int id = 0; id < GeneratorsCount; ++id) {
    const std::string countKey = CountKeyOf(id);
    if (!PlayerPrefs::HasKey(countKey)) continue;
    anyStored = true;
    const float count = StoredCount(countKey) + GetOfflineTimeGeneration(TimeKeyOf(id));
    // Within 0.1 of empty or of full counts as idle; with a maximum of 100, 0.05 and 99.95 are
    // idle and 50 is not. A sum above the maximum passes as full.
    if (count > 0.1f && count < max - 0.1f) return false;
  }
  return anyStored;
}

void StatueCoinsGenerator::Load() {
  if (GeneratedCoinsCount() < MaxCount()) SetGeneratedCoinsCount(GeneratedCoinsCount() + GetOfflineTimeGeneration(TimeKey()));
  // The time away is counted once: a run that ends without saving must not count it again.
  Save();
  UpdateView(false);
}

// Stamps only the time, since SetGeneratedCoinsCount has already written the count.
void StatueCoinsGenerator::Save() {
  PlayerPrefs::SetString(TimeKey(), InvariantTime::Format(engine::Clock::UtcNow()));
  PlayerPrefs::Save();
}

void StatueCoinsGenerator::Start() {
  Load();
  _isRunning = true;
  StartCoroutine(Generate());
}

engine::Routine StatueCoinsGenerator::Generate() {
  while (true) {
    // The multiplier is read anew each round, so a change takes effect at the next wait. Its floor
    // of 0.01 avoids a division by zero and limits the wait to 100 periods.
    co_await engine::WaitForSeconds{GenerationPeriod / std::max(ExpoMultiplierMapper::speedMultiplier, 0.01f)};
    // A step added during a collection could refill the pile while its coins are being taken.
    while (StatueCoinsCollector* collector = _collector.Get()) {
      if (!collector->IsCollecting()) break;
      co_await engine::NextFrame{};
    }
    // Time spent away is added by Load on return, not here.
    if (_isRunning && GeneratedCoinsCount() < MaxCount()) {
      SetGeneratedCoinsCount(GeneratedCoinsCount() + GenerationStepCount);
      UpdateView(false);
    }
  }
}

void StatueCoinsGenerator::Leave() {
  // A second leave event must not move the stamp forward, or the time since the first would be
  // lost.
  if (!_isRunning) return;
  Save();
  _isRunning = false;
}

void StatueCoinsGenerator::Return() {
  if (_isRunning) return;
  Load();
  _isRunning = true;
}

void StatueCoinsGenerator::OnApplicationFocus(bool hasFocus) {
  if (hasFocus) Return();
  else Leave();
}

void StatueCoinsGenerator::OnApplicationPause(bool paused) {
  if (paused) Leave();
  else Return();
}

void StatueCoinsGenerator::OnDestroy() {
  // After Leave the stamp already marks the start of the absence, and saving again would drop the
  // time since.
  if (_isRunning) Save();
}

// Returns the count from before the claim; a claim larger than that leaves 0.
float StatueCoinsGenerator::ClaimCoins(float amount) {
  const float before = GeneratedCoinsCount();
  SetGeneratedCoinsCount(before - amount);
  UpdateView(true);
  return before;
}

CollectibleHUDCollector* StatueCoinsGenerator::GetVisualCoin() const {
  engine::GameObject* point = _visualCoinsPoint.Get();
  if (!point) return nullptr;
  CollectibleHUDCollector* highest = nullptr;
  float highestY = -std::numeric_limits<float>::infinity();
  for (engine::Transform* child : point->transform().children()) {
    auto* coin = child->gameObject().GetComponent<CollectibleHUDCollector>();
    if (!coin || child->gameObject().isDestroyed() || child->localPosition().y <= highestY) continue;
    highest = coin;
    highestY = child->localPosition().y;
  }
  return highest;
}

int StatueCoinsGenerator::GetVisualCoinsCount() const {
  engine::GameObject* point = _visualCoinsPoint.Get();
  if (!point) return 0;
  int count = 0;
  for (engine::Transform* child : point->transform().children())
    if (!child->gameObject().isDestroyed() && child->gameObject().GetComponent<CollectibleHUDCollector>()) ++count;
  return count;
}

void StatueCoinsGenerator::UpdateView(bool animate) {
  const float count = GeneratedCoinsCount();
  const float progress = std::clamp(count / MaxCount(), 0.0f, 1.0f);
  if (AbstractProgressBar* bar = _progressBar.Get()) {
    if (animate) bar->SetValue(progress);
    else bar->SetValueImmediately(progress);
  }
  // Rounded down as Collect does, so the number shown is the whole amount a tap sets out to pay:
  // 7.9 shows 7.
  const int shown = static_cast<int>(std::floor(count));
  engine::TextMesh* text = _countText.Get();
  if (text && shown != _shownCount) {
    _shownCount = shown;
    text->SetText(std::to_string(shown));
  }
  // Only top up: collection takes its coins from the pile itself.
  engine::GameObject* point = _visualCoinsPoint.Get();
  if (!point || !_coinTemplate) return;
  // Rounded down: if the pile holds 10, a progress of 0.57 wants 5 coins.
  const int wanted = std::min(static_cast<int>(std::floor(progress * VisualCoinsCount)), VisualCoinsCount);
  engine::GameObject* spawn = _visualCoinsSpawnPoint.Get();
  const engine::Quaternion flat = point->transform().rotation() * engine::Quaternion::Euler(90.0f, 0.0f, 0.0f);
  // Coins leave from the top, so the current count is also the next free height and stacking
  // continues from there without gaps.
  for (int index = GetVisualCoinsCount(); index < wanted; ++index) {
    const engine::Vector3 from = spawn ? spawn->transform().position() : point->transform().position();
    CollectibleHUDCollector* coin = _coinTemplate(&point->transform(), from, flat);
    if (!coin) continue;
    const engine::Vector3 place{0.0f, VisualCoinStep * static_cast<float>(index), 0.0f};
    if (animate) engine::DOLocalMove(coin->transform(), place, VisualCoinMoveDuration);
    else coin->transform().SetLocalPosition(place);
  }
}

}  // namespace spire
