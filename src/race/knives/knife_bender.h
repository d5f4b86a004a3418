#pragma once
// The wobble of a stuck knife: the bend angle swings towards a target that flips and shrinks by 1.5
// until it is within a degree of rest.
#include "platform/scene/component.h"
#include "platform/scene/object.h"
#include "platform/scene/routine.h"

namespace engine {
class GameObject;
}

namespace spire {

class KnifeBender : public engine::Component {
 public:
  struct Settings {
    float bendSpeed = 12.0f;
    float maxBendAngle = 30.0f;
    bool bendDirection = true;  // bends to positive angles
  };
  // `mesh` is the object the bend is drawn on (turned about its local x axis by the angle).
  void Configure(const Settings& settings, engine::GameObject* mesh);

  void Bend(float startAngle);
  // Back to straight, deformation off.
  void ResetBend();
  float Angle() const { return _angle; }
  bool DeformersEnabled() const { return _deformersEnabled; }
  bool IsBending() const { return _bendRoutine.IsRunning(); }

 private:
  engine::Routine BendRoutine(float angle);
  void SetAngle(float angle);

  Settings _settings;
  engine::Ref<engine::GameObject> _mesh;
  float _angle = 0.0f;
  bool _deformersEnabled = false;
  engine::RoutineHandle _bendRoutine;
};

}  // namespace spire
