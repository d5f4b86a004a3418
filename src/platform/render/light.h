#pragma once
// The scene's directional light: shines along its transform's forward axis.
#include "platform/math/color.h"
#include "platform/scene/component.h"

namespace engine {

class Light : public Component {
 public:
  Color LightColor = Color(1.0f, 0.97f, 0.92f, 1.0f);
  float Intensity = 1.0f;

  // The first enabled light in the scene, or null (the renderer then uses a default from above).
  static Light* main();

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine
