#pragma once
// One statue place of the exhibition: locked, buyable (with coins, or by a video when the player cannot
// afford it), bought and waiting for a statue, or showing its statue with a running coin generator.
// Its state is stored under "ExpoSculptureHolderState_" + id.
#include <optional>
#include <string>

#include "meta/expo/sculpture_holder_state.h"
#include "platform/math/color.h"
#include "platform/math/vector.h"
#include "platform/scene/component.h"
#include "platform/scene/event.h"
#include "platform/scene/object.h"
#include "platform/scene/routine.h"
#include "platform/tween/tween.h"

namespace engine {
class GameObject;
class TextMesh;
class Transform;
}  // namespace engine

namespace spire {

class ExpoGate;
class SculptureViewController;
class StatueCoinsGenerator;

class SculptureHolderViewController : public engine::Component {
 public:
  static constexpr const char* StateKeyPrefix = "ExpoSculptureHolderState_";
  static constexpr const char* PlacementName = "SculpturePlacePurchase";
  static constexpr float PopDuration = 0.3f;
  static constexpr float StatueDelay = 1.0f;  // real seconds before the generator starts
  static constexpr float GateUnlockDelay = 1.0f;
  inline static const engine::Color RVPriceColor{1.0f, 0.0f, 0.0f, 1.0f};

  struct Parts {
    int id = 0;
    int price = 0;
    engine::GameObject* view = nullptr;  // every look of the place, hidden while it may not be offered
    engine::GameObject* lockArea = nullptr;
    engine::GameObject* unlockArea = nullptr;
    engine::GameObject* finalView = nullptr;
    engine::GameObject* sculptureView = nullptr;
    engine::TextMesh* priceField = nullptr;
    SculptureViewController* sculptureViewController = nullptr;
    StatueCoinsGenerator* coinsGenerator = nullptr;
    ExpoGate* prevGate = nullptr;
    ExpoGate* gateToUnlock = nullptr;
    engine::GameObject* rvSection = nullptr;
    engine::Transform* priceGroup = nullptr;
    engine::Vector3 priceGroupLocalPositionWithRV;
  };
  void Configure(const Parts& parts);

  engine::Event<> PurchaseEvent;

  // Named apart from the engine object's own Id.
  int HolderId() const { return _id; }
  int Price() const { return _price; }
  SculptureHolderState State() const { return _state; }
  void SetState(SculptureHolderState state);
  // The player cannot afford the place and may pay with a video.
  bool IsInRVMode() const;
  StatueCoinsGenerator* CoinsGenerator() const { return _coinsGenerator.Get(); }
  bool HasGateInFront() const { return static_cast<bool>(_prevGate); }

  void UpdateView(bool animate);
  // A tap on the place.
  void OnTap();
  void TryToPurchase();
  void Purchase();
  // Puts statue `settingsIndex` on the place and opens what its statue opens.
  void ShowStatue(int settingsIndex);

  void Start() override;
  void Update() override;

 private:
  void ShowBuyable();
  void SetFinalView(bool firstTime);
  void ShowOldStatue();
  void ShowRVMode(bool rvMode);
  engine::Routine StartGeneratorLater();

  int _id = 0;
  int _price = 0;
  std::string _stateKey;  // read every frame: built once
  engine::Ref<engine::GameObject> _view, _lockArea, _unlockArea, _finalView, _sculptureView, _rvSection;
  engine::Ref<engine::TextMesh> _priceField;
  engine::Ref<SculptureViewController> _sculptureViewController;
  engine::Ref<StatueCoinsGenerator> _coinsGenerator;
  engine::Ref<ExpoGate> _prevGate, _gateToUnlock;
  engine::Ref<engine::GameObject> _priceGroup;
  engine::Vector3 _priceGroupLocalPositionWithRV, _priceGroupLocalPositionWithoutRV;
  engine::Color _priceFieldDefaultColor = engine::Color::white();
  bool _adReady = false;
  bool _handShown = false;
  std::optional<bool> _rvModeShown;  // the video-mode look last shown
  SculptureHolderState _state = SculptureHolderState::Locked;
  engine::Tween _rvPulse;
  engine::Sequence _lockSequence, _unlockSequence, _finalSequence;
};

}  // namespace spire
