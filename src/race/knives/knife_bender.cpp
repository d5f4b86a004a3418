/*
 * Swings a mesh's local x angle to and fro until it comes to rest. Bend stops a running swing and
 * starts a new one from the angle reached so far, while ResetBend cuts the wobble short and
 * straightens the mesh.
 */
#include "race/knives/knife_bender.h"

#include <cmath>

#include "platform/math/mathf.h"
#include "platform/scene/game_object.h"
#include "platform/scene/time.h"

namespace spire {

void KnifeBender::Configure(const Settings& settings, engine::GameObject* mesh) {
  _settings = settings;
  _mesh = mesh;
}

void KnifeBender::SetAngle(float angle) {
  _angle = angle;
  if (engine::GameObject* mesh = _mesh.Get()) mesh->transform().SetLocalEulerAngles({angle, 0.0f, 0.0f});
}

void KnifeBender::Bend(float startAngle) {
  engine::GameObject* mesh = _mesh.Get();
  if (mesh && !mesh->activeInHierarchy()) return;
  _deformersEnabled = true;
  StopCoroutine(_bendRoutine);
  float sign = _settings.bendDirection ? 1.0f : -1.0f;
  float angle = engine::Mathf::Clamp(std::fabs(startAngle) * sign, -_settings.maxBendAngle, _settings.maxBendAngle);
  _bendRoutine = StartCoroutine(BendRoutine(angle));
}

engine::Routine KnifeBender::BendRoutine(float angle) {
  float target = angle;
  while (std::fabs(target) > 1.0f) {
    // Fixed for the whole swing from its starting distance, so large and small swings take about
    // the same time: some 1/12 s at a bendSpeed of 12.
    float speed = std::fabs(_angle - target);
    while (std::fabs(_angle - target) > 0.5f) {
      SetAngle(engine::Mathf::MoveTowards(_angle, target, _settings.bendSpeed * speed * engine::Time::deltaTime));
      co_await engine::NextFrame{};
    }
    // From 25 the targets run -16.7, 11.1, -7.4 and so on.
    target /= -1.5f;
  }
  SetAngle(0.0f);
  co_await engine::NextFrame{};
  _deformersEnabled = false;
}

void KnifeBender::ResetBend() {
  StopCoroutine(_bendRoutine);
  SetAngle(0.0f);
  _deformersEnabled = false;
}

}  // namespace spire
