#pragma once
// Scene-wide look: fog, ambient light and the sky material.
#include "platform/render/material.h"

namespace engine {

struct RenderSettings {
  static inline bool fog = false;
  static inline Color fogColor = Color::Hex(0xcfe8f5);
  static inline float fogStartDistance = 0.0f;
  static inline float fogEndDistance = 300.0f;   // linear fog, full at the end distance
  static inline Color ambientLight = Color(0.45f, 0.47f, 0.52f, 1.0f);
  static inline MaterialPtr skybox;               // a ShaderKind::Sky material; null: clear colour only

  static void Reset() {
    fog = false;
    fogColor = Color::Hex(0xcfe8f5);
    fogStartDistance = 0.0f;
    fogEndDistance = 300.0f;
    ambientLight = Color(0.45f, 0.47f, 0.52f, 1.0f);
    skybox.reset();
  }
};

}  // namespace engine
