#pragma once
// The opponent's name tag of cohort CameraV2: named when the matchmaking has found the opponent, shown
// from the race start with a pointer, it follows the opponent lane's top knife across the screen.
#include <string>

#include "platform/scene/component.h"
#include "platform/scene/object.h"

namespace engine {
class GameObject;
class RectTransform;
class Text;
}  // namespace engine

namespace spire {

class GameManager;
class NameHolderController;

class OpponentTooltipView : public engine::Component {
 public:
  struct Parts {
    engine::GameObject* pointer = nullptr;
    engine::Text* opponentName = nullptr;
    NameHolderController* nameHolderController = nullptr;
  };
  void Configure(const Parts& parts);

  void Start() override;
  void LateUpdate() override;

 private:
  void OnMatchMakingFinished(const std::string& name);
  void OnLevelStart();

  engine::Ref<engine::GameObject> _pointer;
  engine::Ref<engine::Text> _opponentName;
  engine::Ref<NameHolderController> _nameHolderController;
  engine::Ref<GameManager> _gameManager;
};

}  // namespace spire
