#pragma once
// Turns the primary pointer into tap, move and release events, in screen or camera-plane coordinates.
#include "platform/scene/object.h"
#include "race/control/abstract_input_controller.h"

namespace engine {
class Camera;
}

namespace spire {

class MouseInputController : public AbstractInputController {
 public:
  // Distance in front of the camera of the plane pointer positions are taken on.
  static constexpr float PlaneDistance = 20.0f;

  bool useScreenSpaceCoordinates = false;

  void SetCamera(engine::Camera* camera);
  // Raises a release at the current pointer position.
  void ForcedRelease();
  // Switches the controller off.
  void Reset() { SetEnabled(false); }
  // The pointer as this controller reports it.
  engine::Vector3 PointerPosition() const;

  void Start() override;
  void Update() override;

 private:
  engine::Ref<engine::Camera> _camera;
};

}  // namespace spire
