#pragma once
// The workshop's carving knives: one per knife the player owns, made round the rock, and the tap control
// that gathers them round the tapped point of the rock for a while.
#include <functional>
#include <limits>
#include <vector>

#include "foundation/float_range.h"
#include "foundation/singleton.h"
#include "platform/math/vector.h"
#include "platform/scene/event.h"
#include "platform/scene/object.h"

namespace engine {
class Camera;
class Transform;
}  // namespace engine

namespace spire {

class SculptureKnife;

class SculptureKnives : public Singleton<SculptureKnives> {
 public:
  static constexpr float ControlSeconds = 2.5f;
  struct IntRange {
    int min = 1, max = 1;
  };

  engine::Event<> ControlStartedEvent;
  int sculptureLayerMask = 0;
  // The knife templates: a knife made under the parent.
  std::vector<std::function<SculptureKnife*(engine::Transform* parent)>> knifeTemplates;
  FloatRange hitPeriodRange{1.0f, 1.0f};  // set by the upgrades
  IntRange hitCountRange{2, 4};
  int testKnivesCount = -1;
  float distanceFromSculpture = 1.5f;

  int clickCount() const { return _clickCount; }
  engine::Vector3 ControlDirectionFromPivot;
  engine::Vector3 controlColliderPosition;
  engine::Vector3 relativePoint;

  int KnivesCount() const;
  // The count of carving knives at their last creation (stored).
  static int SavedKnivesCount();
  bool IsControlling() const;
  const std::vector<SculptureKnife*>& Knives() const { return _knives; }

  void CheckAndCreateKnives();
  void CreateKnives();
  void DestroyCurrentKnives();

  void Start() override;
  void Update() override;
  void OnDestroySpecific() override;

 private:
  void TryControl(engine::Vector2 screenPoint);

  engine::Ref<engine::Camera> _camera;
  std::vector<SculptureKnife*> _knives;  // children of this object, dropped together
  int _clickCount = 0;
  float _controlStartedTime = -std::numeric_limits<float>::infinity();
};

}  // namespace spire
