#pragma once
// Names the source the knife throws play on, so the hold feedback can bend its pitch during a press.
#include "platform/scene/component.h"
#include "platform/scene/object.h"

namespace engine {
class AudioSource;
}

namespace spire {

class KnifeThrownAudioSourceProvider : public engine::Component {
 public:
  void Configure(engine::AudioSource* audioSource);
  engine::AudioSource* AudioSource() const;

 private:
  engine::Ref<engine::AudioSource> _audioSource;
};

}  // namespace spire
