/*
 * Turns the growing level index into an entry of the level list: by position while the list lasts,
 * then by a random pick. The pick, the last completed pick and the bonus count live in the
 * preferences, so a replay or a relaunch before completion gets the same level. GetLevelData draws
 * and stores a pick, and the completion handler retires it so that the next request draws afresh.
 */
#include "race/flow/level_data_provider.h"

#include <algorithm>
#include <climits>

#include "foundation/ab_testing.h"
#include "platform/core/random.h"
#include "platform/prefs/player_prefs.h"
#include "race/finish/level_complete_detector.h"
#include "race/flow/level_manager.h"
#include "race/flow/level_environment.h"
#include "race/lane/zone.h"

namespace spire {

using engine::PlayerPrefs;

namespace {
bool IsHoldTutorialInAB() {
  return ABTesting::HasCohorts(ABCohort::HoldTutorial) || ABTesting::IsInCombinedAb();
}
}  // namespace

void LevelDataProvider::Awake() {
  Singleton::Awake();
  if (LevelCompleteDetector* detector = GetComponent<LevelCompleteDetector>())
    _completedSubscription = detector->LevelCompletedEvent.Subscribe([this] { OnLevelCompleted(); });
  // Moves every regular entry up one position; the longer list is left as it is.
  if (IsHoldTutorialInAB() && _content.tutorialLevel0.levelTemplate)
    _content.levelData.insert(_content.levelData.begin(), _content.tutorialLevel0);
}

const ReorderableLevelData& LevelDataProvider::LevelDataList() const {
  return ABTesting::HasCohorts(ABCohort::LongerLevels) ? _content.longerLevelData : _content.levelData;
}

LevelData LevelDataProvider::GetBonusLevelData() const {
  return ABTesting::HasCohorts(ABCohort::LongerLevels) ? _content.longerBonusLevelData : _content.bonusLevelData;
}

// Index 7 with 2 bonus levels completed means position 5, which exists in a list of 6 but calls
// for a random pick in a list of 5. A fixed index past the end also leads to a pick.
LevelData LevelDataProvider::GetLevelData(int index) {
  const ReorderableLevelData& list = LevelDataList();
  const int count = static_cast<int>(list.size());
  if (count == 0) return {};
  // Bonus levels advance the stored index but not the list position.
  int a = _content.fixedLevelIndex >= 0
              ? _content.fixedLevelIndex
              : std::max(0, index - PlayerPrefs::GetInt(BonusLevelsCountKey, 0, {0, INT_MAX}));
  if (a < count) {
    PlayerPrefs::DeleteKey(RandomSelectedLevelIndexKey);
    PlayerPrefs::Save();
    PlayerPrefs::DeleteKey(LastCompetedRandomSelectedLevelIndexKey);
    PlayerPrefs::Save();
    return list[a];
  }
  // A stored pick that is no list index is drawn again.
  a = PlayerPrefs::GetInt(RandomSelectedLevelIndexKey, -1, {0, INT_MAX});
  if (a < 0) {
    const int last = PlayerPrefs::GetInt(LastCompetedRandomSelectedLevelIndexKey, -1, {-1, INT_MAX});
    // With 5 entries and 2 tutorials the candidates are 2, 3 and 4. The clamp leaves at least one
    // even when the tutorial count exceeds the list.
    const int first = std::clamp(_content.tutorialLevelsCount, 0, count - 1);
    a = engine::Random::Range(first, count);
    // A single candidate is accepted even when it repeats the last completed pick.
    if (first + 1 < count)
      while (a == last) a = engine::Random::Range(first, count);
    PlayerPrefs::SetInt(RandomSelectedLevelIndexKey, a);
    PlayerPrefs::Save();
  }
  // A stored pick from a longer list (or edited content) must still name an entry.
  return list[std::min(a, count - 1)];
}

void LevelDataProvider::OnLevelCompleted() {
  if (PlayerPrefs::HasKey(RandomSelectedLevelIndexKey)) {
    PlayerPrefs::SetInt(LastCompetedRandomSelectedLevelIndexKey,
                        PlayerPrefs::GetInt(RandomSelectedLevelIndexKey, -1, {0, INT_MAX}));
    PlayerPrefs::Save();
    PlayerPrefs::DeleteKey(RandomSelectedLevelIndexKey);
    PlayerPrefs::Save();
  }
  LevelManager* levelManager = LevelManager::Instance();
  if (levelManager && levelManager->IsCurrentLevelBonus()) {
    const int completed = PlayerPrefs::GetInt(BonusLevelsCountKey, 0, {0, INT_MAX});
    // The stored index also moves on after a bonus level, so raising this count keeps the list
    // position and no entry is skipped. The cap comes before the addition, so INT_MAX stays put
    // instead of overflowing.
    PlayerPrefs::SetInt(BonusLevelsCountKey, std::min(completed, INT_MAX - 1) + 1);
    PlayerPrefs::Save();
  }
}

}  // namespace spire
