#pragma once
// The throw loop of a lane: while the input is held, throw the knife in hand and create the next one a
// step higher, waiting a throw period that shrinks along the acceleration curve. Lane controllers (the
// player's touch, the bots) override only CheckInput().
#include <functional>
#include <memory>

#include "platform/scene/component.h"
#include "platform/scene/event.h"
#include "platform/scene/object.h"
#include "platform/scene/routine.h"
#include "race/control/control_acceleration_settings.h"

namespace engine {
struct RaycastHit;
}

namespace spire {

class Knife;
class OperationInterrupter;
class Zone;

class Control : public engine::Component {
 public:
  // Layers the aiming ray hits: poles (8, 11) and the bonus-stage targets (20..23).
  static constexpr int AimingLayerMask = 15730944;
  static constexpr int EndGameV3RotatorLayer = 20;
  static constexpr int EndGameV2BlockLayer = 21;
  static constexpr int EndGameV2ObstacleLayer = 22;
  static constexpr int EndGameV2ChestLayer = 23;

  // Set by the lane template before the control awakes.
  void SetAccelerationSettings(std::shared_ptr<const ControlAccelerationSettings> settings);

  engine::Event<> TapEvent;              // a press ended after exactly one throw
  engine::Event<> HoldEvent;             // the second knife of one press was thrown
  engine::Event<int> ReleaseEvent;       // a press with at least one throw ended: knives thrown in it
  engine::Event<int> KnivesShootEvent;   // after every throw: knives thrown so far in the press

  // Is the throw input held now? The base answers whether the game may continue (connectivity).
  virtual bool CheckInput();
  bool IsMouseDraggedAndLevelStarted() { return CheckInput() && _isLevelStarted; }
  virtual bool IsAutoMoveInFeverMode() { return false; }
  // Seconds to wait after a throw, from the hold position and the lane's fever.
  float ThrowPeriod() const;
  float SpeedUpCurvePosition() const { return _speedUpCurvePosition; }
  Zone* GetZone() const { return _zone.Get(); }

  // Starts the throw loop unless one is running.
  void Enable();
  // Ends the running throw loop at its next step.
  void Disable();
  // Throws the lane's first knife and starts the loop (also done when the control starts).
  void Init();

  void ThrowAndCreateNew(bool initial, bool withHapticFeedback);
  void ThrowAndCreateWithoutCheck(bool initial, bool withHapticFeedback);
  // Whether a thrown knife is followed by a new one (the knife budget of the player's lane).
  bool ShouldCreateNewKnive() const;
  void ThrowAndCreateNewForEndGameV3(bool withHapticFeedback);
  void ThrowCrashAndCreateNewForEndGameV2(bool withHapticFeedback);
  void ThrowFarAndCreateNewForEndGameV2(bool initial, bool withHapticFeedback);
  // Input held, race started, loop not interrupted, knife present, no undo running, and the ray hits.
  bool DoublecheckShouldWeThrowKnives(Knife* knife);
  // The aiming ray from the knife along its forward direction.
  bool Raycast(Knife* knife, engine::RaycastHit& hit) const;

  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  engine::Routine ThrowLoop(std::shared_ptr<OperationInterrupter> token);
  engine::Routine WaitWhileHeld(float seconds);
  engine::Routine OutOfKnivesCheck();
  void StartOutOfKnivesCheck();
  // Throws the knife in hand the way the target the ray hit asks for (pole or bonus-stage piece).
  void ThrowAt(const engine::RaycastHit& hit, bool haptic);
  Knife* CurrentKnife() const;
  // The player's lane on the hold tutorial's first level.
  bool IsFirstTutorialLevelLane() const;
  const ControlAccelerationSettings& Settings() const;

  engine::Ref<Zone> _zone;
  std::shared_ptr<const ControlAccelerationSettings> _accelerationSettingsOld =
      std::make_shared<ControlAccelerationSettings>();
  std::shared_ptr<const ControlAccelerationSettings> _currentAccelerationSettings;
  std::shared_ptr<OperationInterrupter> _interrupter;
  float _speedUpCurvePosition = 0.0f;
  bool _isLevelStarted = false;
  engine::Subscription _levelStartSubscription;
};

}  // namespace spire
