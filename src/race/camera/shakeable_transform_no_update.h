#pragma once
// The camera shake without a per-frame cost at rest: setting trauma starts a routine that shakes around
// the rest pose until the trauma has decayed, then puts the object back.
#include "platform/scene/component.h"
#include "platform/scene/routine.h"
#include "race/camera/shakeable_transform.h"

namespace spire {

class ShakeableTransformNoUpdate : public engine::Component {
 public:
  ShakeSettings settings;
  float trauma = 0.0f;

  void DoSmallTrauma() { DoCustomTrauma(settings.smallTrauma); }
  void DoMiddleTrauma() { DoCustomTrauma(settings.middleTrauma); }
  void DoBigTrauma() { DoCustomTrauma(settings.bigTrauma); }
  // Sets the trauma (clamped 0..1) and starts shaking unless a shake runs.
  void DoCustomTrauma(float value);
  // Sets the trauma without starting a shake.
  void SetStress(float value);
  bool IsShaking() const { return _processRoutine.IsRunning(); }

  void Awake() override;

 private:
  engine::Routine Process();

  float _seed = 0.0f;
  engine::RoutineHandle _processRoutine;
};

}  // namespace spire
