#pragma once
// Tuning of one ball type (a soft beach ball or a hard football), shared by every ball of that type.
#include <string>
#include <vector>

#include "platform/math/color.h"

namespace spire {

class BallSettings {
 public:
  struct GradientKey {
    float time;  // 0..1 along the trail
    engine::Color color;
  };

  std::string Name;
  engine::Color MaterialColor = engine::Color::white();  // look of the bonus stage's balls
  float AdditionalGravity = 0.0f;                         // extra downward force per unit of mass
  float JumpForce = 0.0f;                                 // upward impulse of a plain jump
  std::vector<GradientKey> TrailGradient;
  int FeverModeHits = 1;  // hits that fill the classic fever progress
  bool IsSoft = false;    // beach ball (squashes) rather than football
};

}  // namespace spire
