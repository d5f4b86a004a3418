#include "meta/workshop/sculpture_part_border_trigger.h"

#include "meta/workshop/sculpture_part.h"
#include "meta/workshop/statue.h"
#include "platform/physics/collider.h"
#include "platform/scene/game_object.h"

namespace spire {

void SculpturePartBorderTrigger::OnTriggerEnter(engine::Collider* other) {
  // Only the statue's shape counts: the neighbouring parts' faces touch this one too.
  if (used || !other || !other->GetComponentInParent<Statue>()) return;
  used = true;
  if (SculpturePart* part = sculpturePart.Get()) part->OnBorderTriggerUsed();
}

}  // namespace spire
