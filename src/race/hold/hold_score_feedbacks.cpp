#include "race/hold/hold_score_feedbacks.h"

#include <algorithm>

#include "meta/onboarding/hold_tutorial_manager.h"
#include "platform/audio/audio_source.h"
#include "platform/scene/scene_manager.h"
#include "race/feedback/text_feedback.h"
#include "race/hold/hold_score_manager.h"
#include "race/knives/knife_thrown_audio_source_provider.h"

namespace spire {

void HoldScoreFeedbacks::Configure(const Parts& parts) {
  _holdScoreManager = parts.holdScoreManager;
  _sfxPitchRange = parts.sfxPitchRange;
  _maxCountForPitch = parts.maxCountForPitch;
  _maxCountForText = parts.maxCountForText;
}

float HoldScoreFeedbacks::PressProgress(int count, int maxCount) {
  if (maxCount <= 0) return 1.0f;
  return std::clamp(static_cast<float>(count - 1) / static_cast<float>(maxCount), 0.0f, 1.0f);
}

void HoldScoreFeedbacks::Start() {
  HoldScoreManager* scores = _holdScoreManager.Get();
  if (!HoldTutorialManager::IsInAB() || !scores) return;
  if (auto* provider = engine::FindObjectOfType<KnifeThrownAudioSourceProvider>())
    _knifeThrowAudioSource = provider->AudioSource();
  _textFeedback = TextFeedback::Instance();
  _scoreSubscription = scores->ScoreUpdatedEvent.Subscribe([this](int count, int score) { OnScoreUpdated(count, score); });
}

void HoldScoreFeedbacks::OnScoreUpdated(int knivesCount, int score) {
  if (engine::AudioSource* source = _knifeThrowAudioSource.Get())
    source->SetPitch(_sfxPitchRange.Lerp(PressProgress(knivesCount, _maxCountForPitch)));
  if (TextFeedback* text = _textFeedback.Get())
    text->ShowFeedbackAboutHitsProgress(PressProgress(knivesCount, _maxCountForText), score);
}

}  // namespace spire
