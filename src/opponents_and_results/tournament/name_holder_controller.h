#pragma once
// The names over the lanes: once the matchmaking panel has named the opponent, the player's and the
// opponent's names show over a level that has an opponent lane, and fade when the race starts. The
// opponent found is relayed to the lane tags.
#include <string>

#include "foundation/singleton.h"
#include "platform/scene/event.h"
#include "platform/scene/object.h"
#include "platform/scene/routine.h"

namespace engine {
class Text;
}

namespace spire {

class MatchmakingPanelController;

class NameHolderController : public Singleton<NameHolderController> {
 public:
  static constexpr float FadeDuration = 0.25f;

  struct Parts {
    MatchmakingPanelController* matchmakingPanelController = nullptr;
    engine::Text* twoPoleModeYourName = nullptr;  // hidden: the game races one pole a lane
    engine::Text* twoPoleModeOpponentName = nullptr;
    engine::Text* onePoleModeYourName = nullptr;
    engine::Text* onePoleModeOpponentName = nullptr;
  };
  void Configure(const Parts& parts);

  engine::Event<const std::string&> MatchMakingFinishedEvent;

  // Called at race start.
  void FadeOut();
  engine::Text* YourName() const { return _onePoleModeYourName.Get(); }
  engine::Text* OpponentName() const { return _onePoleModeOpponentName.Get(); }

 private:
  engine::Routine ShowNames(std::string name);

  engine::Ref<MatchmakingPanelController> _matchmakingPanelController;
  engine::Ref<engine::Text> _twoPoleModeYourName, _twoPoleModeOpponentName, _onePoleModeYourName,
      _onePoleModeOpponentName;
};

}  // namespace spire
