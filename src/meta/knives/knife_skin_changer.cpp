/*
 * Dresses a knife once, in Awake, with a copy of a provider's skin model. Without a provider or a
 * skin the knife stays as it is, and a later selection does not reach a knife already awake.
 */
#include "meta/knives/knife_skin_changer.h"

#include "meta/knives/knife_skin_infos_provider.h"
#include "platform/scene/game_object.h"

namespace spire {

// Call before the object wakes, as Awake reads both flags.
void KnifeSkinChanger::Configure(bool bendable, bool laneIsYours) {
  useBendableSkin = bendable;
  if (useBendableSkin) isYours = laneIsYours;
}

void KnifeSkinChanger::Awake() {
  KnifeSkinInfosProvider* provider = KnifeSkinInfosProvider::Instance();
  if (!provider) return;
  const KnifeSkinInfo* skin = isYours ? provider->SelectedSkinInfo() : provider->DefaultSkinInfo();
  if (!skin || !skin->copy) return;
  if (engine::GameObject* copy = skin->copy(&transform(), useBendableSkin)) {
    copy->transform().SetLocalPosition({});
    copy->transform().SetLocalRotation(engine::Quaternion::identity());
  }
}

}  // namespace spire
