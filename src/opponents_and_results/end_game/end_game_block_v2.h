#pragma once
// A multiplier block of the second-generation tower. It turns with its tower until hit; a hit leaves a
// growing, fading copy behind and pays round-half-even(multiplier x 50 - the level's coins), negative when
// the level already holds more.
#include <string>
#include <vector>

#include "platform/math/color.h"
#include "platform/scene/component.h"
#include "platform/scene/object.h"

namespace engine {
class MeshRenderer;
class TextMesh;
}  // namespace engine

namespace spire {

class EndGameBlocksV2;

class EndGameBlockV2 : public engine::Component {
 public:
  static constexpr float TopUpCoins = 50.0f;

  // Set by the block template before the block starts.
  struct Parts {
    engine::MeshRenderer* renderer = nullptr;
    std::vector<engine::TextMesh*> multiplierTexts;
  };
  void Configure(const Parts& parts);

  // "x" and the multiplier in its shortest decimal form with a point: 1.2 -> "x1.2", 3 -> "x3".
  static std::string MultiplierText(float multiplier);

  void Init(engine::Color color, float multiplier);
  void Hit();
  // Pays the hit and returns the amount.
  int AddCoin();

  float Multiplier() const { return _multiplier; }
  bool IsHit() const { return _hit; }
  engine::Color BlockColor() const { return _color; }

  void Awake() override;
  void Update() override;

 private:
  engine::Ref<engine::MeshRenderer> _renderer;
  std::vector<engine::Ref<engine::TextMesh>> _multiplierTexts;
  engine::Ref<EndGameBlocksV2> _blocks;
  engine::Color _color = engine::Color::white();
  float _multiplier = 1.0f;
  bool _hit = false;
};

}  // namespace spire
