#pragma once
// One segment of the bonus disc: an obstacle that crashes the knife, a multiplier of the level's coins or
// a fixed number of coins. A knife that hits it sticks and turns with the disc; a paying hit flies its
// coin to the wallet and flashes the segment.
#include "opponents_and_results/wallet/coin_template.h"
#include "platform/math/color.h"
#include "platform/scene/component.h"
#include "platform/scene/event.h"
#include "platform/scene/object.h"
#include "platform/tween/tween.h"

namespace engine {
class MeshRenderer;
class Transform;
}  // namespace engine

namespace spire {

class Knife;

enum class EndGameRotatorSegmentTypeV3 { Obstacle = 0, Multiplier = 1, Coins = 2 };

class EndGameRotatorSegmentV3 : public engine::Component {
 public:
  static constexpr float TintDuration = 0.25f;

  // Set by the disc template before the segment starts.
  struct Parts {
    engine::MeshRenderer* segmentImage = nullptr;
    EndGameRotatorSegmentTypeV3 type = EndGameRotatorSegmentTypeV3::Coins;
    float data = 0.0f;  // the factor or the coin amount
    engine::Transform* coinImage = nullptr;
    CoinTemplate coinTemplate;
  };
  void Configure(const Parts& parts);

  // What a hit pays with the level's coins at `coinsCount`.
  static int PayoutFor(EndGameRotatorSegmentTypeV3 type, float data, float coinsCount);

  void ReceiveHit(Knife* knife);
  void GenerateCoin(int value);
  void TintColor();

  EndGameRotatorSegmentTypeV3 Type() const { return _type; }
  float Data() const { return _data; }
  // Where its coin appears: the middle of its face.
  engine::Vector3 CoinImagePosition() const;

  engine::Event<> ReceiveHitEvent;

  void Start() override;

 private:
  engine::Ref<engine::MeshRenderer> _segmentImage;
  EndGameRotatorSegmentTypeV3 _type = EndGameRotatorSegmentTypeV3::Coins;
  float _data = 0.0f;
  engine::Ref<engine::GameObject> _coinImage;
  CoinTemplate _coinTemplate;
  engine::Color _defaultColor = engine::Color::white();
  engine::Tween _tintTwin;
};

}  // namespace spire
