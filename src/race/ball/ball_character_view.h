#pragma once
// The ball's character face: its mood (happy, sad, fever) follows the race standing, and its eyes look
// up while the ball rises and down while it falls.
#include "platform/math/vector.h"
#include "platform/render/material.h"
#include "platform/scene/component.h"
#include "platform/scene/object.h"

namespace engine {
class GameObject;
class RendererComponent;
class Rigidbody;
}  // namespace engine

namespace spire {

class Ball;
class Zone;

class BallCharacterView : public engine::Component {
 public:
  enum class Mood { Happy, Sad, Fever };

  struct MoodLook {
    engine::MaterialPtr yourMaterial;
    engine::MaterialPtr opponentMaterial;
    float eyeSize = 1.0f;
    float pupilSize = 1.0f;
  };
  struct Parts {
    engine::Rigidbody* rigidBody = nullptr;
    engine::RendererComponent* renderer = nullptr;
    engine::GameObject* rightEye = nullptr;
    engine::GameObject* leftEye = nullptr;
    engine::GameObject* rightPupil = nullptr;
    engine::GameObject* leftPupil = nullptr;
    MoodLook happy, sad, fever;
    float eyeMaxRotation = 20.0f;  // degrees
    float eyeSpeed = 6.0f;
  };
  void Configure(const Parts& parts);

  // The mood a view of the given side shows now, or `last` when the standing leaves it open.
  static Mood MoodFor(bool isYours, Zone* yourZone, Zone* opponentZone, Mood last);
  Mood CurrentMood() const { return _mood; }
  float EyeAngle() const { return _eyeAngle; }

  void Start() override;
  void Update() override;

 private:
  void Apply(Mood mood);
  void TurnEyes();

  Parts _parts;
  engine::Ref<engine::Rigidbody> _rigidBody;
  bool _isYours = true;
  engine::Ref<Zone> _yourZone;
  engine::Ref<Zone> _opponentZone;
  Mood _mood = Mood::Happy;
  bool _applied = false;
  float _eyeAngle = 0.0f;
};

}  // namespace spire
