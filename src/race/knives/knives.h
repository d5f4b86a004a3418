#pragma once
// A lane's knife set: the knife in hand, the knives thrown so far, and (player's lane) the aiming
// targets that show where the next knife will stick.
#include <deque>
#include <functional>
#include <vector>

#include "platform/math/quaternion.h"
#include "platform/math/vector.h"
#include "platform/scene/component.h"
#include "platform/scene/event.h"
#include "platform/scene/object.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace spire {

class Knife;
class Target;
class Zone;

// Creates a knife object under `parent` at a world pose (the lane's knife template).
using KnifeTemplate = std::function<Knife*(engine::Transform* parent, engine::Vector3 position, engine::Quaternion rotation)>;
// Creates an aiming target under `parent` at a world position.
using TargetTemplate = std::function<Target*(engine::Transform* parent, engine::Vector3 position)>;

class Knives : public engine::Component {
 public:
  // Vertical step between knives and between aiming targets.
  static constexpr float Interval = 1.0f;

  struct Parts {
    KnifeTemplate knifeTemplate;
    engine::Transform* firstKnifePoint = nullptr;
    TargetTemplate targetTemplate;  // may be empty: no aiming targets
  };
  // Set by the lane template before the set awakes.
  void Configure(const Parts& parts);

  engine::Event<> KnivesCountChangedEvent;      // the thrown list changed
  engine::Event<Knife*> CurrentKnifeChangedEvent;  // a new knife is in hand
  engine::Event<Knife*> KnifeThrownEvent;       // a knife was added to the thrown list

  Knife* CreateNew(engine::Vector3 position, bool withoutTarget);
  // Retires the oldest aiming target and shows the one for the next knife.
  void SetNextTarget();
  void HideTargets();
  void AddToThrownKnives(Knife* knife);
  void RemoveFromThrowns(Knife* knife);
  void SetCurrentKnifeAndRemoveFromThrowns(Knife* knife);
  void ResetCurrent() { _current.Reset(); }
  // The knife directly below `knife` by height, or none.
  Knife* GetPreviousKnife(Knife* knife) const;
  void DispatchKnivesCountUpdatedEvent() { KnivesCountChangedEvent.Invoke(); }
  void DispatchCurrentKnifeChangedEvent() { CurrentKnifeChangedEvent.Invoke(_current.Get()); }

  Knife* Current() const { return _current.Get(); }
  // The thrown knife with the greatest height.
  Knife* Top() const;
  // The last entry of the thrown list, or the one before it when the last is gone.
  Knife* LastUsed() const;
  int AllKnivesCount() const { return static_cast<int>(_allKnives.size()); }
  // The knives an undo takes back, highest first: at most 5 (3 with RollBack3Knives), never the lowest.
  std::vector<Knife*> KnivesToUndo() const;
  // Heights at which the lane's aiming targets stand, from the first knife point up to the finish.
  const std::vector<engine::Vector3>& TargetsPositions();
  const std::vector<engine::Ref<Knife>>& AllKnives() const { return _allKnives; }
  engine::Transform* FirstKnifePoint() const;
  Zone* GetZone() const { return _zone.Get(); }

  void Awake() override;
  void Update() override;

 private:
  std::vector<Knife*> SortedByHeight() const;
  // Player's lane in cohort ManyBombsEndGame: the level's knife budget.
  void SetKnifeBudget();
  void BuildSpareKnives();
  // A spare knife woken at `position` facing along `lane`, or none when they are used up.
  Knife* WakeSpareKnife(const engine::Transform& lane, engine::Vector3 position);
  float FinishHeight() const;
  void UpdateBonusLaneTarget();
  // Hold tutorial, first level: the knife in hand leans towards the pole while the screen is pressed.
  void SubscribeToFirstLevelNudge();
  void NudgeCurrent(float forward);

  engine::Ref<Zone> _zone;
  KnifeTemplate _knifeTemplate;
  engine::Ref<engine::GameObject> _firstKnifePoint;
  TargetTemplate _targetTemplate;
  std::deque<engine::Ref<Target>> _lastTargets;
  std::vector<engine::Vector3> _targetsPositions;
  bool _targetsPositionsBuilt = false;
  std::vector<engine::Ref<Knife>> _allKnives;
  engine::Ref<Knife> _current;
  std::vector<engine::Ref<Knife>> _spareKnives;
  engine::Subscription _nudgeTapSubscription;
  engine::Subscription _nudgeReleaseSubscription;
};

}  // namespace spire
