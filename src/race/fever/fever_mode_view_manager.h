#pragma once
// The scene's fever look under the new rules: hot water, the fever fog and sky and the fever-enter
// sound while the player's lane is in fever, and the level's own look again afterwards.
#include "platform/scene/component.h"
#include "platform/scene/object.h"

namespace spire {

class FeverManager;

class FeverModeViewManager : public engine::Component {
 public:
  void Start() override;

 private:
  void OnFeverStateChanged(bool isInFever);

  engine::Ref<FeverManager> _feverManager;
  bool _showingFever = false;
};

}  // namespace spire
