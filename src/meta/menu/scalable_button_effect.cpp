/*
 * Swaps the object's local scale between a uniform pressed size and the scale captured in Start,
 * which must run before the first release.
 */
#include "meta/menu/scalable_button_effect.h"

#include "platform/scene/transform.h"

namespace spire {

void ScalableButtonEffect::Start() { _pointerUpScale = transform().localScale(); }

void ScalableButtonEffect::OnPointerDown(const engine::PointerEventData&) {
  transform().SetLocalScale(engine::Vector3::one() * pointerDownScale);
}

void ScalableButtonEffect::OnPointerUp(const engine::PointerEventData&) { transform().SetLocalScale(_pointerUpScale); }

}  // namespace spire
