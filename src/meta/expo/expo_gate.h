#pragma once
// A gate between two areas of the hall: locked, buyable once the place in front of it has a statue, and
// bought with coins, when it bursts into confetti, goes, and the camera moves on to the next area. Its
// state is stored under "ExpoGateState_" + id.
#include <string>
#include <vector>

#include "meta/expo/expo_gate_state.h"
#include "platform/scene/component.h"
#include "platform/scene/object.h"
#include "platform/scene/routine.h"
#include "platform/tween/tween.h"

namespace engine {
class GameObject;
class ParticleSystem;
class RendererComponent;
class TextMesh;
}  // namespace engine

namespace spire {

class ExpoGate : public engine::Component {
 public:
  static constexpr const char* StateKeyPrefix = "ExpoGateState_";
  static constexpr float PopDuration = 0.3f;
  static constexpr float ShakeDuration = 1.0f;
  static constexpr float StretchDuration = 0.25f;
  static constexpr float LeaveDelay = 0.5f;

  struct Parts {
    int id = 0;
    int price = 0;
    int priceWithRVs = 0;
    std::vector<engine::ParticleSystem*> confetties;
    std::vector<engine::RendererComponent*> renderers;
    engine::GameObject* lockArea = nullptr;
    engine::GameObject* unlockArea = nullptr;
    engine::TextMesh* priceField = nullptr;
  };
  void Configure(const Parts& parts);

  int GateId() const { return _id; }
  int CurrentPrice() const { return _currentPrice; }
  ExpoGateState State() const;

  // Makes the gate buyable (stored at once) and shows its buyable look after `delay` seconds.
  void Unlock(float delay);
  // A tap on the gate: buys it when the wallet covers the price.
  void OnTap();
  void Buy();

  void Start() override;

 private:
  void SetState(ExpoGateState state);
  engine::Routine Unlocking(float delay);
  engine::Routine Buying();

  int _id = 0;
  int _price = 0, _priceWithRVs = 0, _currentPrice = 0;
  std::vector<engine::Ref<engine::ParticleSystem>> _confetties;
  std::vector<engine::Ref<engine::RendererComponent>> _renderers;
  engine::Ref<engine::GameObject> _lockArea, _unlockArea;
  engine::Ref<engine::TextMesh> _priceField;
  engine::Sequence _lockSequence, _unlockSequence;
};

}  // namespace spire
