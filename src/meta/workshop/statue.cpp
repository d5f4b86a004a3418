/*
 * Drives the statue from hidden shape to finished show. Start keeps its rotation, ties the
 * particle burst to the rock's finish and starts the routine that removes its colliders and body.
 * CurrectRotation puts the kept rotation back, then runs the rise and fall alongside the turning.
 */
#include "meta/workshop/statue.h"

#include <vector>

#include "meta/workshop/sculpture.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/particle_system.h"
#include "platform/scene/game_object.h"
#include "platform/tween/transform_tweens.h"

namespace spire {

void Statue::Start() {
  _correctRotation = transform().rotation();
  if (Sculpture* rock = GetComponentInParent<Sculpture>())
    rock->FinishedEvent.Subscribe(this, [this] {
      if (readyParticle) readyParticle(transform().position());
    });
  StartCoroutine(DropBorderShapes());
}

// The rock's parts test their faces against these shapes in the first physics step.
engine::Routine Statue::DropBorderShapes() {
  // Were the shapes gone before this step, OnTriggerEnter of the border triggers would meet no
  // statue and no part would be found inside it.
  co_await engine::WaitForFixedUpdate{};
  co_await engine::NextFrame{};
  co_await engine::NextFrame{};
  std::vector<engine::Collider*> colliders;
  gameObject().GetComponentsInChildren(colliders, true);
  for (engine::Collider* collider : colliders) engine::GameObject::Destroy(collider);
  if (auto* body = GetComponent<engine::Rigidbody>()) engine::GameObject::Destroy(body);
}

void Statue::CurrectRotation() {
  transform().SetRotation(_correctRotation);
  const engine::Vector3 start = transform().position();
  engine::DOMoveY(transform(), start.y + RiseHeight, RiseSeconds)
      .SetEase(engine::Ease::InOutSine)
      .SetTarget(&gameObject())
      .OnComplete([this, start] {
        engine::DOMoveY(transform(), start.y, RiseSeconds).SetEase(engine::Ease::InOutSine).SetTarget(&gameObject());
      });
  const engine::Vector3 angles = transform().eulerAngles();
  // FastBeyond360 makes the tween travel the full 4 × 360 = 1440 degrees instead of the shortest
  // way, which would be no turn. Its 2 seconds match the rise plus the fall.
  engine::DORotate(transform(), angles + engine::Vector3{0, 360.0f * Turns, 0}, 2 * RiseSeconds,
                   engine::RotateMode::FastBeyond360)
      .SetEase(engine::Ease::InOutSine)
      .SetTarget(&gameObject());
}

}  // namespace spire
