#pragma once
// One block of the first-generation tower. It turns while an end-game knife waits, and a knife hit (or
// the rewarded offer's magic) crashes it: broken pieces fly, a "+n" flier rises and its coins fly to the
// wallet and count for the level.
#include <functional>

#include "opponents_and_results/wallet/coin_template.h"
#include "platform/math/color.h"
#include "platform/render/mesh.h"
#include "platform/scene/component.h"
#include "platform/scene/event.h"
#include "platform/scene/object.h"

namespace engine {
class Collider;
class MeshRenderer;
}  // namespace engine

namespace spire {

class EndGameKnives;
class EndGameZone;

class EndGameBlock : public engine::Component {
 public:
  static constexpr const char* BlockLayerName = "EndGameBlock";
  static constexpr float Height = 0.5f;
  static constexpr float RotationMultiplierSpeed = 2.0f;  // per second
  static constexpr float CoinsInterval = 0.05f;          // seconds between two coins of a crash
  static constexpr float FlierOffset = 5.0f;             // the flier rises this far right of the block

  // Creates the broken pieces of a block at a pose, tinted with its colour.
  using CrashedTemplate = std::function<void(engine::Transform* parent, engine::Vector3 position,
                                             engine::Quaternion rotation, engine::Color color)>;

  // Set by the block template before the block starts.
  struct Parts {
    engine::MeshRenderer* renderer = nullptr;
    engine::MeshPtr transparentMesh;
    engine::MeshPtr opaqueMesh;
    float transparentAlpha = 0.5f;  // the see-through material's own alpha
    engine::GameObject* roof = nullptr;
    engine::Collider* collider = nullptr;
    CrashedTemplate crashedTemplate;
    CoinTemplate coinTemplate;
    float rotationSpeed = 0.0f;
    int coinsCount = 0;
    float coinValue = 0.0f;
  };
  void Configure(const Parts& parts);

  engine::Event<EndGameBlock*> CrashEvent;

  void Init(bool isTransparent, bool isLast, engine::Vector3 position, engine::Quaternion rotation, engine::Color color);
  void MoveTo(engine::Vector3 position);
  void Crash();

  int AllCoinsValue() const;
  int CoinsCount() const { return _coinsCount; }
  float CoinValue() const { return _coinValue; }
  float RotationSpeed() const { return _rotationSpeed; }
  bool IsCrashed() const { return _crashed; }
  bool IsTransparent() const { return _isTransparent; }
  bool HasRoof() const;
  engine::Color BlockColor() const { return _color; }

  void Awake() override;
  void Update() override;

 private:
  void CreateCoins(EndGameZone& zone);

  engine::Ref<engine::MeshRenderer> _renderer;
  engine::MeshPtr _transparentMesh;
  engine::MeshPtr _opaqueMesh;
  float _transparentAlpha = 0.5f;
  engine::Ref<engine::GameObject> _roof;
  engine::Ref<engine::Collider> _collider;
  CrashedTemplate _crashedTemplate;
  CoinTemplate _coinTemplate;
  engine::Ref<EndGameZone> _zone;
  engine::Ref<EndGameKnives> _knives;
  engine::Color _color = engine::Color::white();
  float _rotationSpeed = 0.0f;
  float _rotationMultiplier = 0.0f;
  int _coinsCount = 0;
  float _coinValue = 0.0f;
  bool _isTransparent = false;
  bool _crashed = false;
};

}  // namespace spire
