/*
 * Pushes the configured body with the force each physics step; no body, no push.
 */
#include "race/themes/custom_gravity.h"

namespace spire {

void CustomGravity::FixedUpdate() {
  if (engine::Rigidbody* body = _body.Get()) body->AddForce(force, forceMode);
}

}  // namespace spire
