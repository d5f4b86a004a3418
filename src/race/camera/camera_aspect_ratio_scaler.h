#pragma once
// Moves an object along its own axes to make up for screens narrower or wider than the reference
// resolution, so what it frames stays in view.
#include <optional>

#include "platform/math/quaternion.h"
#include "platform/math/vector.h"
#include "platform/scene/component.h"
#include "platform/scene/object.h"

namespace engine {
class Camera;
}

namespace spire {

class CameraAspectRatioScaler : public engine::Component {
 public:
  struct Parts {
    engine::Camera* camera = nullptr;
    engine::Vector2 referenceResolution{1080.0f, 1920.0f};
    engine::Vector3 zoomFactor{1.0f, 1.0f, 1.0f};  // units moved per unit of compensation, per axis
    bool alwaysUpdate = false;
    bool narrowOnly = false;  // compensate only for screens narrower than the reference, never move closer
  };
  void Configure(const Parts& parts);
  // Places the object for the camera's current aspect.
  void Apply();

  void Awake() override;
  void Update() override;

 private:
  engine::Ref<engine::Camera> _camera;
  engine::Vector2 _referenceResolution{1080.0f, 1920.0f};
  engine::Vector3 _zoomFactor{1.0f, 1.0f, 1.0f};
  bool _alwaysUpdate = false;
  bool _narrowOnly = false;
  engine::Vector3 _originPosition;
  // What the last placement was made from and where it put the object: while none of it has changed,
  // placing it again would write the same position.
  struct Placement {
    float aspect;
    engine::Quaternion rotation;
    engine::Vector3 position;
  };
  std::optional<Placement> _placed;
};

}  // namespace spire
