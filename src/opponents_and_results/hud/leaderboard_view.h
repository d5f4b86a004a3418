#pragma once
// A simulated leaderboard: the player's row among generated players, its rank counting down to the new
// one while the row climbs into place; the player may choose the name shown.
#include <memory>
#include <string>
#include <vector>

#include "foundation/float_range.h"
#include "opponents_and_results/hud/names_model.h"
#include "platform/scene/component.h"
#include "platform/scene/event.h"
#include "platform/scene/object.h"
#include "platform/tween/tween.h"

namespace engine {
class Animator;
class CanvasGroup;
class GameObject;
class InputField;
}  // namespace engine

namespace spire {

class LeaderboardItemView;

class LeaderboardView : public engine::Component {
 public:
  static constexpr int SPACES_BENEATH_PLAYER = 4;
  static constexpr const char* DefaultPlayerName = "YOU";

  struct Parts {
    LeaderboardItemView* playerItem = nullptr;
    engine::CanvasGroup* canvasGroup = nullptr;
    engine::GameObject* contentTransform = nullptr;  // holds the generated rows, in order
    FloatRange playerRankRange{1000.0f, 20000.0f};
    std::string storePlayerName;                     // preference key of the chosen name
    std::shared_ptr<const NamesModel> namesModel;
    engine::GameObject* usernameDialog = nullptr;
    engine::InputField* usernameInput = nullptr;
    engine::Animator* animatorComponent = nullptr;
    std::string animatorTriggerName;
  };
  void Configure(Parts parts);

  // Raised with the name the player confirmed.
  engine::Event<const std::string&> PlayerNameUpdatedEvent;

  // Rank and previous rank drawn from the rank range.
  void DisplayLeaderboard(int playerScore);
  void DisplayLeaderboard(int playerScore, int playerRank, int playerPreviousRank);
  void HideLeaderboard();
  // Counts the player's rank text from `from` to `to` after a short pause, on real time.
  void AnimateRankText(int from, int to, float duration);
  void Button_OpenUsernameDialog();
  void Button_CloseUsernameDialog();
  void Button_ConfirmUsername();
  void CollectNpcItems();

  const std::vector<engine::Ref<LeaderboardItemView>>& NpcItems() const { return npcItems; }

  void Awake() override;

 private:
  // The stored name, or "YOU" when none is stored.
  std::string StoredPlayerName() const;

  engine::Ref<LeaderboardItemView> playerItem;
  engine::Ref<engine::CanvasGroup> canvasGroup;
  engine::Ref<engine::GameObject> contentTransform;
  FloatRange playerRankRange;
  std::string storePlayerName;
  std::shared_ptr<const NamesModel> namesModel;
  engine::Ref<engine::GameObject> usernameDialog;
  engine::Ref<engine::InputField> usernameInput;
  engine::Ref<engine::Animator> animatorComponent;
  std::string animatorTriggerName;
  std::vector<engine::Ref<LeaderboardItemView>> npcItems;
  engine::Tween _triggerCall;
  engine::Tween _rankTween;
};

}  // namespace spire
