#pragma once
// Keeps what the player watches in view on every screen shape: the ball, the top knife, the knife in hand
// and, once the climb nears it, the finish. It sits between the rig's placement and the camera and moves
// the camera up or down and back along its own axes only as far as the rig's placement leaves something
// out, easing towards a comfortable frame and stepping at once when a subject would leave the screen or
// slip under the interface's top band.
#include <array>

#include "platform/math/vector.h"
#include "platform/scene/component.h"
#include "platform/scene/object.h"

namespace engine {
class Camera;
class Canvas;
}  // namespace engine

namespace spire {

class CameraFraming : public engine::Component {
 public:
  // The finish joins the comfortable frame this far above the top knife, and must be on screen from
  // this nearer distance on.
  static constexpr float FinishComfortDistance = 12.0f;
  static constexpr float FinishVisibleDistance = 8.0f;
  // Easing of the correction towards the comfortable frame, seconds.
  static constexpr float SmoothTime = 0.35f;

  struct Parts {
    engine::Camera* camera = nullptr;
    engine::Canvas* interface = nullptr;  // the race interface
    float interfaceTopBand = 0.0f;        // canvas units its caption and progress bar cover at the top
  };
  void Configure(const Parts& parts);

  void LateUpdate() override;

 private:
  // Part of the screen, in viewport fractions, the subjects are kept in.
  struct Box {
    float left, right, bottom, top;
  };
  // The box as slopes seen from the camera: sideways over distance, and up over distance.
  struct Bounds {
    float left, right, low, high;
  };
  Bounds BoundsOf(const Box& box) const;
  // From the subjects' places seen from the uncorrected camera (x right, y up, z ahead): the least step
  // back that fits the first `count` of them inside `bounds`, and the raise nearest to `raise` that does at
  // `stepBack`.
  float LeastStepBack(const Bounds& bounds, int count) const;
  float NearestRaise(const Bounds& bounds, int count, float stepBack, float raise) const;
  // Gathers the subjects of the player's lane: how many go into the comfortable frame, and how many of
  // those must stay visible.
  void GatherSubjects(int& comfortCount, int& visibleCount);
  float TopBandFraction() const;

  engine::Ref<engine::Camera> _camera;
  engine::Ref<engine::Canvas> _interface;
  float _interfaceTopBand = 0.0f;
  // Subjects in the uncorrected camera frame; the ones that must stay visible come first.
  std::array<engine::Vector3, 4> _subjects{};
  float _raise = 0.0f;
  float _stepBack = 0.0f;
  float _raiseVelocity = 0.0f;
  float _stepBackVelocity = 0.0f;
};

}  // namespace spire
