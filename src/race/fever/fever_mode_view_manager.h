#pragma once
// The scene's fever look under the new rules: hot water, the fever fog and sky and the fever-enter
// sound while the player's lane is in fever, and the level's own look again afterwards.
#include "platform/scene/component.h"
#include "platform/scene/object.h"
#include "race/feedback/feedback_keys.h"

namespace engine {
class AudioSource;
}

namespace spire {

class FeverManager;

class FeverModeViewManager : public engine::Component {
 public:
  static constexpr const char* FeverEnterSound = "fever_enter";
  static constexpr const char* SoundActiveKey = FeedbackKeys::SoundActive;

  void Start() override;

 private:
  void OnFeverStateChanged(bool isInFever);
  void PlayFeverEnterSound();

  engine::Ref<FeverManager> _feverManager;
  engine::Ref<engine::AudioSource> _audioSource;
  bool _showingFever = false;
};

}  // namespace spire
