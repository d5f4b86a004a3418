#pragma once
// The race's knife budget in cohort ManyBombsEndGame: how many knives the player has left this level, on
// a plain counter whose icon, label and background give way to the block display once few are left.
#include <string>

#include "foundation/singleton.h"
#include "platform/scene/object.h"
#include "platform/scene/routine.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace spire {

class KnivesAdvancedCount;

class KnivesCount : public Singleton<KnivesCount> {
 public:
  // How long the last knife has to reach the finish before the message that none is left shows.
  static constexpr float NoKnifeLeftDelay = 0.5f;

  // The budget of a level: 101 on the first level, else one knife per target height, the bonus
  // stage's blocks plus one when the finish leads into one, and 10 extra below level index 5.
  static int BudgetFor(int levelIndex, int targetHeights, bool finishHasEndGame);

  // Set by the interface builder before the counter starts; any part may be absent.
  struct Parts {
    engine::Text* countText = nullptr;
    engine::GameObject* text = nullptr;  // the label beside the number
    engine::GameObject* knifeIcon = nullptr;
    engine::GameObject* bg = nullptr;
    KnivesAdvancedCount* advancedCount = nullptr;
    engine::GameObject* message = nullptr;  // no knife is left
  };
  void Configure(const Parts& parts);

  // Knives left; read by the control and the finish.
  int count = 0;

  void SetCount(int newCount);
  int GetCount() const { return count; }
  // A knife of the player was thrown.
  void OnKnifeThrow();
  void ShowNoKnifeLeftMessage();

  void Start() override;

 private:
  void WriteCount();
  void UpdateAdvancedCount();
  engine::Routine NoKnifeLeftCheck();

  engine::Ref<engine::Text> _countText;
  engine::Ref<engine::GameObject> _text;
  engine::Ref<engine::GameObject> _knifeIcon;
  engine::Ref<engine::GameObject> _bg;
  engine::Ref<KnivesAdvancedCount> _advancedCount;
  engine::Ref<engine::GameObject> _message;
};

}  // namespace spire
