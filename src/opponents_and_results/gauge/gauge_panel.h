#pragma once
// The reward gauge of the level-up panel: the level's coins, a sweeping multiplier bar, a rewarded-video
// button that stops it and pays the coins again (multiplier - 1) times as flying coins, and a no-thanks
// button shown after 2 s. Either way the plain level-passed sub-panel follows. It also owns the level's
// coin total, to which every end-of-level coin source adds.
#include <functional>

#include "foundation/singleton.h"
#include "platform/math/vector.h"
#include "platform/scene/object.h"
#include "platform/scene/routine.h"

namespace engine {
class GameObject;
class Text;
class Transform;
}  // namespace engine

namespace spire {

class CollectableHUDController2D;
class Gauge;

class GaugePanel : public Singleton<GaugePanel> {
 public:
  static constexpr const char* RVPlacementName = "GaugeUsage";
  static constexpr int FlyingCoinsCount = 10;

  // Coins of the current level's finish and bonus stage; cleared when the gauge panel closes.
  static inline float CoinsCount = 0.0f;
  static void AddBaseCoins(float coins) { CoinsCount += coins; }

  // A 2D flying coin created under `parent` at `anchoredPosition` (the parent's own units).
  using CoinTemplate = std::function<CollectableHUDController2D*(engine::Transform* parent, engine::Vector2 anchoredPosition)>;
  struct Parts {
    Gauge* gauge = nullptr;
    engine::GameObject* selectButton = nullptr;  // the rewarded-video button
    engine::Text* collectedCoinsCountText = nullptr;
    engine::Text* afterRVCoinsCountText = nullptr;
    engine::GameObject* levelPanel = nullptr;    // the level-up panel's plain sub-panel
    engine::GameObject* noThanksBtn = nullptr;   // with a canvas group to fade
    CoinTemplate coinTemplate;
  };
  void Configure(const Parts& parts);

  void OnSelectClicked();
  void OnNoThanksClicked();

  void OnEnable() override;
  void OnDisable() override;

 protected:
  void OnDestroySpecific() override;

 private:
  void OnItemHighlighted(int multiplier);
  void OnItemSelected(int multiplier);
  void OnVideoResult(bool success, int coinsToAdd);
  engine::Routine ShowNoThanksLater();
  engine::Routine StartGaugeNextFrame();
  engine::Routine RequestVideoLater(int coinsToAdd);
  engine::Routine PayAndClose(int coinsToAdd);
  engine::Routine CloseLater(float seconds, bool afterVideo);
  void Close(bool afterVideo);

  engine::Ref<Gauge> _gauge;
  engine::Ref<engine::GameObject> _selectButton, _levelPanel, _noThanksBtn;
  engine::Ref<engine::Text> _collectedCoinsCountText, _afterRVCoinsCountText;
  CoinTemplate _coinTemplate;
  bool _choiceMade = false;  // the select or no-thanks button was taken
};

}  // namespace spire
