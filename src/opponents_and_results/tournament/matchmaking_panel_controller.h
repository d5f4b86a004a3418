#pragma once
// The short matchmaking animation before a tournament's race: the title and the panel slide in, names
// flicker as if an opponent were searched for, the one found is highlighted, stored and the panel hides.
// Shown when no match is due, it reports the stored opponent at once and closes itself.
#include <string>
#include <vector>

#include "platform/math/vector.h"
#include "platform/scene/component.h"
#include "platform/scene/event.h"
#include "platform/scene/object.h"
#include "platform/scene/routine.h"

namespace engine {
class GameObject;
class RectTransform;
class Text;
}  // namespace engine

namespace spire {

class MatchmakingPanelController : public engine::Component {
 public:
  // Where the sliding parts wait, off screen to the left, ready to slide in again.
  static constexpr float OffScreenX = -1380.0f;
  static constexpr engine::Vector2 TitleShownPosition{0.0f, 560.0f};

  struct Parts {
    engine::GameObject* panel = nullptr;
    engine::Text* opponentName = nullptr;
    engine::RectTransform* title = nullptr;
    std::vector<engine::RectTransform*> matchmakingPanel;  // the two parts that slide in
    std::vector<std::string> opponentNames;
    float delayAfterMatch = 0.5f;
    float matchDurationMin = 1.5f;  // the search; the range's maximum is never used
    float showDuration = 0.6f;
  };
  void Configure(Parts parts);

  engine::Event<const std::string&> MatchMakingFinishedEvent;
  engine::Event<> HideEvent;

  bool IsMatching() const { return _isMatching; }
  // Starts a new tournament when one is due (under BalanceBot and HarderFeverMode the opponent is redrawn
  // every race, but the results clear only with a new tournament).
  static void ClearTournamentInfo();
  void ShowPanel();
  void Hide();
  void SaveName();
  // Shows the name at `index` of the list in use and takes it as the found opponent.
  void SetByIndex(int index);
  const std::string& OpponentFinalName() const { return _opponentFinalName; }

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  engine::Routine Animation();
  void ShowName(const std::string& name);
  void PlaceOffScreen();

  engine::Ref<engine::GameObject> _panel;
  engine::Ref<engine::Text> _opponentName;
  engine::Ref<engine::RectTransform> _title;
  std::vector<engine::Ref<engine::RectTransform>> _matchmakingPanel;
  std::vector<std::string> _opponentNames, _opponentNamesLocalized;
  float _delayAfterMatch = 0.5f, _matchDurationMin = 1.5f, _showDuration = 0.6f;
  std::string _opponentFinalName;
  bool _isMatching = false;
  int _searchStep = 0;
  engine::RoutineHandle _animationSequence;
};

}  // namespace spire
