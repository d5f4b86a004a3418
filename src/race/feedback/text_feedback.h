#pragma once
// The race's two-line text above the player's stack: the hit count ("+n", coloured by the fever
// progress) on the first line and the fever multiplier on the second. Silent under the new fever rules.
#include <string>
#include <vector>

#include "foundation/singleton.h"
#include "platform/math/color.h"
#include "platform/math/vector.h"
#include "platform/tween/tween.h"
#include "race/feedback/text_feedback_channel_type.h"

namespace engine {
class CanvasGroup;
class RectTransform;
class Text;
}  // namespace engine

namespace spire {

class TextFeedback : public Singleton<TextFeedback> {
 public:
  static constexpr engine::Vector3 InitialScale{1.0f, 1.0f, 1.0f};
  static constexpr engine::Vector3 TargetScale{1.25f, 1.25f, 1.25f};

  // One line: its moving, fading root and its text.
  struct ChannelParts {
    engine::RectTransform* root = nullptr;
    engine::CanvasGroup* group = nullptr;
    engine::Text* text = nullptr;
  };
  struct Parts {
    ChannelParts firstChannel;
    ChannelParts secondChannel;
    std::vector<engine::Color> colors;
    float showDuration = 0.3f;
    float waitDuration = 0.5f;
    float hideDuration = 0.3f;
    float moveDownOnHideSize = 60.0f;
    float restoreDuration = 0.1f;
  };
  void Configure(const Parts& parts);

  void Start() override;

  void ShowFeedbackAboutHitsProgress(float progress, int score);
  void ShowAfterFeverFeedback(int multiplier, int score);
  void HideFeedbackAboutHitsProgress();
  void HideText(TextFeedbackChannelType channel);
  void SetText(const std::string& text, TextFeedbackChannelType channel);
  void Configure(const std::string& text, engine::Color color, TextFeedbackChannelType channelType, bool shouldHide);
  void Clear();

  // What a line shows now, for the interface's readers and tests.
  const std::string& ChannelText(TextFeedbackChannelType channel) const;
  float ChannelAlpha(TextFeedbackChannelType channel) const;

 private:
  struct Channel {
    engine::Ref<engine::RectTransform> root;
    engine::Ref<engine::CanvasGroup> group;
    engine::Ref<engine::Text> text;
    float startY = 0.0f;
    engine::Sequence showSequence;
    engine::Tween scaleTween;
  };
  Channel& ChannelOf(TextFeedbackChannelType type);
  const Channel& ChannelOf(TextFeedbackChannelType type) const;
  engine::Color ColorAt(float progress) const;
  void AppendHide(Channel& channel, engine::Sequence& sequence);
  static void KillSequence(Channel& channel);

  Channel _firstChannel;
  Channel _secondChannel;
  std::vector<engine::Color> _colors;
  float _showDuration = 0.3f;
  float _waitDuration = 0.5f;
  float _hideDuration = 0.3f;
  float _moveDownOnHideSize = 60.0f;
  float _restoreDuration = 0.1f;
};

}  // namespace spire
