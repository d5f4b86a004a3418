#pragma once
// The "+n" that rises where end-game coins are won. A new amount within JustNowWindow of the last flier's
// creation is added to that flier instead of raising a second one.
#include <string>

#include "platform/math/vector.h"
#include "platform/scene/component.h"
#include "platform/scene/object.h"
#include "platform/tween/tween.h"

namespace engine {
class TextMesh;
class Transform;
}  // namespace engine

namespace spire {

class EndGameTextFlier : public engine::Component {
 public:
  // Block crashes and collectible groups each raise their own fliers.
  enum class Kind { BlockCoins, Collectibles };

  static constexpr float JustNowWindow = 0.25f;  // seconds
  static constexpr float RiseDistance = 1.5f;
  static constexpr float FadeDelay = 0.4f;
  static constexpr float FadeDuration = 0.6f;

  // Adds `amount` to the flier created just now, or raises a new one at `position` under `parent`.
  static EndGameTextFlier* ShowOrUpdate(Kind kind, engine::Transform* parent, engine::Vector3 position, int amount);
  // The flier of `kind` created less than JustNowWindow ago, or none.
  static EndGameTextFlier* JustNowCreatedOne(Kind kind);

  int Amount() const { return _amount; }

  void Update() override;
  void OnDestroy() override;

 private:
  void SetAmount(int amount);
  void RestartFade();

  engine::Ref<engine::TextMesh> _text;
  Kind _kind = Kind::BlockCoins;
  float _createdAt = 0.0f;
  float _shownFor = 0.0f;
  int _amount = 0;
};

}  // namespace spire
