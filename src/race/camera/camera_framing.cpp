#include "race/camera/camera_framing.h"

#include <algorithm>
#include <cmath>

#include "platform/camera/camera.h"
#include "platform/input/input.h"
#include "platform/math/mathf.h"
#include "platform/scene/game_object.h"
#include "platform/scene/time.h"
#include "platform/ui/canvas.h"
#include "race/ball/ball.h"
#include "race/camera/camera_follower.h"
#include "race/finish/finish.h"
#include "race/knives/knife.h"
#include "race/knives/knives.h"
#include "race/flow/level_environment.h"
#include "race/flow/level_manager.h"
#include "race/lane/zone.h"

namespace spire {

namespace {
// Margins of the two frames, in fractions of the screen. The comfortable one keeps the subjects off the
// edges and, below, out of the bottom quarter where the buttons sit; the visible one leaves room for the
// shake's sway.
constexpr float ComfortSide = 0.1f;
constexpr float ComfortBottom = 0.25f;
constexpr float ComfortTop = 0.05f;
constexpr float VisibleMargin = 0.04f;
}  // namespace

void CameraFraming::Configure(const Parts& parts) {
  _camera = parts.camera;
  _interface = parts.interface;
  _interfaceTopBand = parts.interfaceTopBand;
}

float CameraFraming::TopBandFraction() const {
  engine::Canvas* canvas = _interface.Get();
  if (!canvas || engine::Screen::height <= 0) return 0.0f;
  return _interfaceTopBand * canvas->scaleFactor() / static_cast<float>(engine::Screen::height);
}

void CameraFraming::GatherSubjects(int& comfortCount, int& visibleCount) {
  comfortCount = visibleCount = 0;
  LevelManager* levels = LevelManager::Instance();
  LevelEnvironment* environment = levels ? levels->CurrentLevelEnvironment() : nullptr;
  Zone* zone = environment ? environment->YourZone() : nullptr;
  Knives* knives = zone ? zone->GetKnives() : nullptr;
  if (!knives) return;
  engine::Transform* parent = transform().parent();
  auto add = [&](engine::Vector3 world) {
    _subjects[comfortCount++] = parent ? parent->InverseTransformPoint(world) : world;
  };
  Ball* ball = zone->GetBall();
  if (ball && ball->gameObject().activeInHierarchy()) add(ball->transform().position());
  Knife* top = knives->Top();
  if (top) add(top->transform().position());
  if (Knife* current = knives->Current()) add(current->transform().position());
  visibleCount = comfortCount;
  Finish* finish = zone->GetFinish();
  if (!finish || !top) return;
  const float below = finish->transform().position().y - top->transform().position().y;
  if (below >= FinishComfortDistance) return;
  add(finish->transform().position());
  if (below < FinishVisibleDistance) visibleCount = comfortCount;
}

CameraFraming::Bounds CameraFraming::BoundsOf(const Box& box) const {
  engine::Camera* camera = _camera.Get();
  const float tanY = std::tan(camera->fieldOfView * 0.5f * engine::Mathf::Deg2Rad);
  const float tanX = tanY * camera->aspect();
  return {(2.0f * box.left - 1.0f) * tanX, (2.0f * box.right - 1.0f) * tanX, (2.0f * box.bottom - 1.0f) * tanY,
          (2.0f * box.top - 1.0f) * tanY};
}

// A subject at (x, y, z) seen from a camera raised by h and stepped back by d is inside the bounds when
// low·(z + d) <= y − h <= high·(z + d) and left·(z + d) <= x <= right·(z + d).
float CameraFraming::LeastStepBack(const Bounds& b, int count) const {
  float stepBack = 0.0f;
  for (int i = 0; i < count; ++i) {
    const engine::Vector3 s = _subjects[i];
    if (s.x > 0.0f) stepBack = std::max(stepBack, s.x / b.right - s.z);
    if (s.x < 0.0f) stepBack = std::max(stepBack, s.x / b.left - s.z);
    // Any two subjects must fit between the bottom and the top at once.
    for (int j = 0; j < count; ++j) {
      const engine::Vector3 t = _subjects[j];
      stepBack = std::max(stepBack, (s.y - t.y - b.high * s.z + b.low * t.z) / (b.high - b.low));
    }
  }
  return stepBack;
}

float CameraFraming::NearestRaise(const Bounds& b, int count, float stepBack, float raise) const {
  float lowest = -INFINITY, highest = INFINITY;
  for (int i = 0; i < count; ++i) {
    const engine::Vector3 s = _subjects[i];
    lowest = std::max(lowest, s.y - b.high * (s.z + stepBack));
    highest = std::min(highest, s.y - b.low * (s.z + stepBack));
  }
  return std::min(std::max(raise, lowest), highest);
}

void CameraFraming::LateUpdate() {
  if (!_camera.Get()) return;
  int comfortCount = 0, visibleCount = 0;
  // Parked at a bonus stage's viewpoint, the rig frames the stage itself.
  CameraFollower* follower = CameraFollower::Instance();
  if (!follower || follower->ShouldFollow()) GatherSubjects(comfortCount, visibleCount);

  const float bandTop = 1.0f - TopBandFraction();
  float raiseTarget = 0.0f, stepBackTarget = 0.0f;
  if (comfortCount > 0) {
    const Bounds comfort = BoundsOf({ComfortSide, 1.0f - ComfortSide, ComfortBottom, std::max(bandTop - ComfortTop, 0.6f)});
    stepBackTarget = LeastStepBack(comfort, comfortCount);
    raiseTarget = NearestRaise(comfort, comfortCount, stepBackTarget, 0.0f);
  }
  const float dt = engine::Time::deltaTime;
  _raise = engine::Mathf::SmoothDamp(_raise, raiseTarget, _raiseVelocity, SmoothTime, dt);
  _stepBack = engine::Mathf::SmoothDamp(_stepBack, stepBackTarget, _stepBackVelocity, SmoothTime, dt);
  if (visibleCount > 0) {
    // The eased frame may lag a fast ball: what must stay visible is never let out.
    const Bounds visible = BoundsOf({VisibleMargin, 1.0f - VisibleMargin, VisibleMargin, bandTop - VisibleMargin});
    const float leastStepBack = LeastStepBack(visible, visibleCount);
    if (_stepBack < leastStepBack) {
      _stepBack = leastStepBack;
      _stepBackVelocity = 0.0f;
    }
    const float raise = NearestRaise(visible, visibleCount, _stepBack, _raise);
    if (raise != _raise) {
      _raise = raise;
      _raiseVelocity = 0.0f;
    }
  }
  transform().SetLocalPosition({0.0f, _raise, -_stepBack});
}

}  // namespace spire
