#pragma once
// Maps a level index to a level description, with random picks for levels beyond the end of the list.
#include <string>

#include "foundation/singleton.h"
#include "platform/scene/event.h"
#include "race/flow/level_data.h"

namespace spire {

class LevelDataProvider : public Singleton<LevelDataProvider> {
 public:
  static constexpr const char* RandomSelectedLevelIndexKey = "RandomSelectedLevelIndex";
  static constexpr const char* LastCompetedRandomSelectedLevelIndexKey = "LastCompletedRandomSelectedLevelIndex";
  static constexpr const char* BonusLevelsCountKey = "BonusLevelsCount";

  // The level content, set by the scene before the provider awakes.
  struct Content {
    ReorderableLevelData levelData;        // the regular list
    ReorderableLevelData longerLevelData;  // the list of cohort LongerLevels
    LevelData bonusLevelData;
    LevelData longerBonusLevelData;
    LevelData tutorialLevel0;              // extra first level of the hold-tutorial cohort
    int fixedLevelIndex = -1;              // 0 or more: every level resolves to this list index
    int tutorialLevelsCount = 0;           // leading entries random selection never picks
  };
  void SetContent(Content content) { _content = std::move(content); }
  void SetFixedLevelIndex(int index) { _content.fixedLevelIndex = index; }

  // The list in use: the longer list in cohort LongerLevels, else the regular one.
  const ReorderableLevelData& LevelDataList() const;
  LevelData GetLevelData(int index);
  LevelData GetBonusLevelData() const;

  void Awake() override;

 private:
  void OnLevelCompleted();

  Content _content;
  engine::Subscription _completedSubscription;
};

}  // namespace spire
