#pragma once
// The reward chest of a won tournament: it pays its coins, unlocks the knives and workshop menu buttons,
// the next knife and the next rock (while the collection and the statues have one left), reveals a card
// for each reward one after the other and, on collect, gathers the cards and closes.
#include <functional>
#include <vector>

#include "platform/render/texture.h"
#include "platform/math/color.h"
#include "platform/math/vector.h"
#include "platform/scene/component.h"
#include "platform/scene/object.h"
#include "platform/scene/routine.h"

namespace engine {
class CanvasGroup;
class GameObject;
class Image;
class RectTransform;
class Text;
}  // namespace engine

namespace spire {

class ChestPopupController : public engine::Component {
 public:
  static constexpr int MaxKnivesCount = 13;
  static constexpr int MaxRocksCount = 14;
  static constexpr bool IsCoinActive = true;
  static constexpr const char* IsFirstRockKey = "IsFirstRock";
  static constexpr const char* OneRockText = "sculpting\nRock";
  static constexpr const char* TwoRocksText = "sculpting\nRocks";

  struct Parts {
    engine::RectTransform* goldCard = nullptr;
    engine::RectTransform* knifeCard = nullptr;
    engine::RectTransform* rockCard = nullptr;
    engine::RectTransform* btn = nullptr;  // collect, with a canvas group to fade
    engine::Vector2 initialPosition;       // where the cards come out of the chest
    engine::CanvasGroup* chestImage = nullptr;  // the chest picture, faded as a whole
    engine::Image* shineEffect = nullptr;
    engine::Image* knifeImage = nullptr;
    engine::Text* sculptingRockText = nullptr;
    engine::Text* sculptingRockCountText = nullptr;
    // The picture of the knife with a given id (0 the first); asked only when a knife card shows.
    std::function<engine::TexturePtr(int)> knifeSprite;
    float coinsCount = 0.0f;
  };
  void Configure(Parts parts);

  void OnEnable() override;
  void OnDisable() override;

  // The card reveal, run each time the popup is shown.
  void ShowCard();
  void OnCollectClick();
  void SetCardType(bool knife, bool rock);
  // Under NewRVsAnd2Rocks the first rock reward brings a second rock, `nextRockIndex` + 1.
  void HandleExtraRock(int nextRockIndex);

  bool IsKnifeActive() const { return _isKnifeActive; }
  bool IsRockActive() const { return _isRockActive; }

 private:
  engine::Routine ShowCardsRoutine();
  engine::Routine CollectRoutine();
  std::vector<engine::RectTransform*> ActiveCards() const;

  engine::Ref<engine::RectTransform> _goldCard, _knifeCard, _rockCard, _btn;
  engine::Vector2 _initialPosition;
  engine::Ref<engine::CanvasGroup> _chestImage;
  engine::Ref<engine::Image> _shineEffect, _knifeImage;
  engine::Ref<engine::Text> _sculptingRockText, _sculptingRockCountText;
  std::function<engine::TexturePtr(int)> _knifeSprite;
  float _coinsCount = 0.0f;
  bool _isKnifeActive = true, _isRockActive = true;
  bool _collecting = false;
  engine::RoutineHandle _sequence;
};

}  // namespace spire
