#pragma once
// On every knife model that shows a skin: when the knife wakes, copies the selected skin model (the
// player's knives) or the default one (the bots') under its object at local zero.
#include "platform/scene/component.h"

namespace spire {

class KnifeSkinChanger : public engine::Component {
 public:
  bool useBendableSkin = false;
  bool isYours = true;

  // A bendable skin follows the owning lane's side; a fixed one keeps the editor's `isYours`.
  void Configure(bool bendable, bool laneIsYours);
  void Awake() override;
};

}  // namespace spire
