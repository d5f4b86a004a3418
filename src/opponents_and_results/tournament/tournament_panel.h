#pragma once
// The tournament track on a result panel: four level marks, the bonus mark and an arrow between the
// environments the tournament runs through. It marks the results so far, the level just played last and
// animated, moves the arrow on, flags or clears the bonus level, and once the tournament is complete shows
// who came first and opens the reward chest. The panel's continue button waits for it.
#include <string>
#include <vector>

#include "opponents_and_results/panels/level_up_panel.h"
#include "platform/scene/component.h"
#include "platform/scene/object.h"
#include "platform/scene/routine.h"
#include "race/finish/level_win_type.h"

namespace engine {
class Image;
class RectTransform;
class Text;
}  // namespace engine

namespace spire {

class LevelPassedMarkController;
class ResultPanel;
class ZoneMarkController;

class TournamentPanel : public engine::Component {
 public:
  static constexpr const char* YourName = "你";
  static constexpr float MarkDelay = 0.5f;
  static constexpr float ArrowMoveDuration = 0.5f;
  static constexpr float NameMargin = 90.0f;

  struct Parts {
    std::vector<int> endGameIndeces{1, 3};
    ResultPanel* resultPanel = nullptr;
    engine::Text* yourName = nullptr;
    engine::Text* opponentName = nullptr;
    ZoneMarkController* startZone = nullptr;
    ZoneMarkController* endZone = nullptr;
    engine::RectTransform* bonusMark = nullptr;
    std::vector<LevelPassedMarkController*> levelMarks;  // one per race level
    engine::RectTransform* arrow = nullptr;
    engine::Image* yourFeedbackImage = nullptr;
    engine::Image* opponentFeedbackImage = nullptr;
    LevelUpPanel::Badge firstPlaceFeedback, secondPlaceFeedback;
    bool isForLose = false;  // the game-over variant: the level just lost is marked with a cross
  };
  void Configure(Parts parts);

  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Routine Animation();
  bool WithEndGame(int index) const;
  float MarkX(int index) const;
  void MoveArrowTo(float x);
  void ShowZones();
  void ShowFeedback(engine::Image* image, engine::Text* name, bool isFirstPlace);
  static void SetName(engine::Text* text, const std::string& name);

  std::vector<int> _endGameIndeces;
  engine::Ref<ResultPanel> _resultPanel;
  engine::Ref<engine::Text> _yourName, _opponentName;
  engine::Ref<ZoneMarkController> _startZone, _endZone;
  engine::Ref<engine::RectTransform> _bonusMark, _arrow;
  std::vector<engine::Ref<LevelPassedMarkController>> _levelMarks;
  engine::Ref<engine::Image> _yourFeedbackImage, _opponentFeedbackImage;
  LevelUpPanel::Badge _firstPlaceFeedback, _secondPlaceFeedback;
  bool _isForLose = false;
};

}  // namespace spire
