#pragma once
// Hold-tutorial cohort: a long press raises the knife-throw sound's pitch and shows "+n" coloured by the
// press length.
#include "foundation/float_range.h"
#include "platform/scene/component.h"
#include "platform/scene/event.h"
#include "platform/scene/object.h"

namespace engine {
class AudioSource;
}

namespace spire {

class HoldScoreManager;
class TextFeedback;

class HoldScoreFeedbacks : public engine::Component {
 public:
  struct Parts {
    HoldScoreManager* holdScoreManager = nullptr;
    FloatRange sfxPitchRange{1.0f, 1.0f};  // pitch at the start and at the end of a press
    int maxCountForPitch = 1;
    int maxCountForText = 1;
  };
  void Configure(const Parts& parts);

  // Where a press of `count` knives stands between its first knife (0) and `maxCount` more (1).
  static float PressProgress(int count, int maxCount);

  void Start() override;

 private:
  void OnScoreUpdated(int knivesCount, int score);

  engine::Ref<HoldScoreManager> _holdScoreManager;
  FloatRange _sfxPitchRange{1.0f, 1.0f};
  int _maxCountForPitch = 1;
  int _maxCountForText = 1;
  engine::Ref<engine::AudioSource> _knifeThrowAudioSource;
  engine::Ref<TextFeedback> _textFeedback;
  engine::Subscription _scoreSubscription;
};

}  // namespace spire
