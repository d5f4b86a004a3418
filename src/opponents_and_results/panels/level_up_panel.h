#pragma once
// The panel of a won level. After a short delay it shows the place text, swings the place badge and
// chooses its sub-panel: the reward gauge after a level with a bonus stage (never with NoAds), else the
// plain sub-panel with the next-level button. The native strip shows with it.
#include <string>

#include "opponents_and_results/panels/result_panel.h"
#include "platform/math/color.h"
#include "platform/scene/object.h"
#include "platform/scene/routine.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace spire {

class LevelUpPanel : public ResultPanel {
 public:
  // Shown by a level without opponent lane, whatever the finishing order (its localized "Level1Win").
  static constexpr const char* Level1WinKey = "Level1Win";

  // A place badge: its colour and the mark on it.
  struct Badge {
    engine::Color color;
    std::string mark;
  };
  struct Parts {
    engine::GameObject* levelPanel = nullptr;  // plain sub-panel with the next-level button
    engine::GameObject* gaugePanel = nullptr;
    float delay = 0.5f;       // before the content of a normal level, real seconds
    float bonusDelay = 1.0f;  // after a bonus level
    engine::Image* feedbackImage = nullptr;
    engine::Text* feedbackMark = nullptr;
    engine::Text* placeText = nullptr;
    Badge firstPlaceFeedback, secondPlaceFeedback;
    std::string firstPlaceText, secondPlaceText;
    engine::GameObject* nextButton = nullptr;  // fades in with a canvas group
  };
  void Configure(const Parts& parts);

  void ShowContinueButton() override;
  void HideContinueButton() override;

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  engine::Routine ShowContent(bool isFirstPlace, float delay);
  void ShowPlace(bool isFirstPlace);
  void SwingBadge();
  static bool ShowsGauge();

  engine::Ref<engine::GameObject> _levelPanel, _gaugePanel, _nextButton;
  float _delay = 0.5f, _bonusDelay = 1.0f;
  engine::Ref<engine::Image> _feedbackImage;
  engine::Ref<engine::Text> _feedbackMark, _placeText;
  Badge _firstPlaceFeedback, _secondPlaceFeedback;
  std::string _firstPlaceText, _secondPlaceText;
};

}  // namespace spire
