#include "meta/knives/selected_preview_knife_initializer.h"

#include "platform/scene/game_object.h"
#include "race/control/rotation_control.h"

namespace spire {

void SelectedPreviewKnifeInitializer::Start() {
  if (knives.empty()) return;
  // An id past the list (a stale index) previews the default knife rather than nothing.
  const bool known = KnifeIndex >= 0 && KnifeIndex < static_cast<int>(knives.size());
  engine::GameObject* knife = knives[known ? KnifeIndex : 0](nullptr);
  if (!knife) return;
  _knife = knife;
  knife->AddComponent<RotationControl>()->SetCamera(camera.Get());
  if (engine::GameObject* point = knifePoint.Get())
    knife->transform().SetPositionAndRotation(point->transform().position(), point->transform().rotation());
}

}  // namespace spire
