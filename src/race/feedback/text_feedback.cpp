/*
 * Drives two independent text lines, each with one show or hide sequence and one scale pop. A new
 * sequence on a line first kills the one before it, because both would move the same root and fade
 * the same group. Heights are worked out from the rest height that Start records, so Configure
 * with the parts has to run before Start. Calls on a line whose references are empty do little or
 * nothing.
 */
#include "race/feedback/text_feedback.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/game_object.h"
#include "platform/tween/dotween.h"
#include "platform/tween/transform_tweens.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_tweens.h"
#include "race/fever/fever_rules.h"
#include "services/localization/localization.h"

namespace spire {

namespace {

constexpr float PopDuration = 0.2f;
constexpr float QuickHideDuration = 0.2f;
const std::string NoText;

}  // namespace

void TextFeedback::Configure(const Parts& parts) {
  auto bind = [](Channel& channel, const ChannelParts& p) {
    channel.root = p.root;
    channel.group = p.group;
    channel.text = p.text;
  };
  bind(_firstChannel, parts.firstChannel);
  bind(_secondChannel, parts.secondChannel);
  _colors = parts.colors;
  _showDuration = parts.showDuration;
  _waitDuration = parts.waitDuration;
  _hideDuration = parts.hideDuration;
  _moveDownOnHideSize = parts.moveDownOnHideSize;
  _restoreDuration = parts.restoreDuration;
}

void TextFeedback::Start() {
  for (Channel* channel : {&_firstChannel, &_secondChannel}) {
    // The rest height is read once, here. Reading it later could catch a root halfway through a
    // hide and make that its new home.
    if (engine::RectTransform* root = channel->root.Get()) channel->startY = root->anchoredPosition.y;
    if (engine::CanvasGroup* group = channel->group.Get()) group->alpha = 0.0f;
  }
}

TextFeedback::Channel& TextFeedback::ChannelOf(TextFeedbackChannelType type) {
  // Any value other than FirstChannel selects the second line.
  return type == TextFeedbackChannelType::FirstChannel ? _firstChannel : _secondChannel;
}

const TextFeedback::Channel& TextFeedback::ChannelOf(TextFeedbackChannelType type) const {
  return type == TextFeedbackChannelType::FirstChannel ? _firstChannel : _secondChannel;
}

const std::string& TextFeedback::ChannelText(TextFeedbackChannelType channel) const {
  const engine::Text* text = ChannelOf(channel).text.Get();
  // The result is a reference, so the fallback has to be a string that outlives the call.
  return text ? text->text : NoText;
}

float TextFeedback::ChannelAlpha(TextFeedbackChannelType channel) const {
  const engine::CanvasGroup* group = ChannelOf(channel).group.Get();
  return group ? group->alpha : 0.0f;
}

// The colours are spread evenly over 0..1; a progress between two of them blends the pair.
engine::Color TextFeedback::ColorAt(float progress) const {
  if (_colors.empty()) return engine::Color::white();
  // With three colours, progress 0.25 gives position 0.5: below is 0, above is 1, and the two
  // blend half and half. Progress 1 gives position 2, where above is held at 2 instead of reading
  // past the end. A single colour gives position 0 for any progress.
  float position = static_cast<float>(_colors.size() - 1) * std::clamp(progress, 0.0f, 1.0f);
  size_t below = static_cast<size_t>(std::floor(position));
  size_t above = std::min(below + 1, _colors.size() - 1);
  return engine::Color::Lerp(_colors[below], _colors[above], position - static_cast<float>(below));
}

void TextFeedback::ShowFeedbackAboutHitsProgress(float progress, int score) {
  if (FeverRules::IsInAB()) return;
  Configure("+" + std::to_string(score), ColorAt(progress), TextFeedbackChannelType::FirstChannel, true);
}

void TextFeedback::ShowAfterFeverFeedback(int multiplier, int score) {
  if (FeverRules::IsInAB()) return;
  // The score only replaces the first line's text and pops it; that line's alpha and running
  // sequence are left alone. The multiplier goes through a full show on the second line without a
  // hide, so it stays until HideText, Clear or another sequence on that line.
  SetText("+" + std::to_string(score), TextFeedbackChannelType::FirstChannel);
  Configure(Localization::GetTranslation("Fever") + "\n <size=200%>x" + std::to_string(multiplier), engine::Color::white(),
            TextFeedbackChannelType::SecondChannel, false);
}

void TextFeedback::KillSequence(Channel& channel) {
  if (channel.showSequence.IsActive()) channel.showSequence.Kill();
  channel.showSequence = {};
}

void TextFeedback::Configure(const std::string& text, engine::Color color, TextFeedbackChannelType channelType,
                             bool shouldHide) {
  Channel& channel = ChannelOf(channelType);
  engine::RectTransform* root = channel.root.Get();
  engine::CanvasGroup* group = channel.group.Get();
  engine::Text* label = channel.text.Get();
  // Checked before the kill, so a line that cannot be shown keeps whatever sequence it had.
  if (!root || !group || !label) return;
  KillSequence(channel);
  engine::Sequence sequence = engine::DOTween::Sequence();
  color.a = 1.0f;  // the line's alpha is its group's
  // The root may be lowered by an earlier hide, so it returns to rest first, still with the old
  // text, while the colour changes. Only then does the text switch and pop. With the default
  // timings that is 0.1 s to restore, 0.15 s to fade in and 0.5 s to wait, so a hide begins at
  // 0.75 s and ends at 1.05 s.
  sequence.Append(engine::DOAnchorPos(*root, {root->anchoredPosition.x, channel.startY}, _restoreDuration))
      .Join(engine::DOColor(*label, color, _restoreDuration))
      .AppendCallback([this, text, channelType] { SetText(text, channelType); })
      .Append(engine::DOFade(*group, 1.0f, _showDuration * 0.5f))
      .AppendInterval(_waitDuration);
  if (shouldHide) AppendHide(channel, sequence);
  sequence.SetTarget(this);
  channel.showSequence = sequence;
}

// Adds the fade, the drop and the clearing of the text to the end of the caller's sequence. The
// drop is measured from the rest height, not the current one, so repeated hides do not sink
// further: with a rest height of 0 and a size of 60 the target is always -60.
void TextFeedback::AppendHide(Channel& channel, engine::Sequence& sequence) {
  engine::RectTransform* root = channel.root.Get();
  engine::CanvasGroup* group = channel.group.Get();
  engine::Text* label = channel.text.Get();
  if (!root || !group || !label) return;
  engine::Ref<engine::Text> text(label);
  sequence.Append(engine::DOFade(*group, 0.0f, _hideDuration))
      .Join(engine::DOAnchorPos(*root, {root->anchoredPosition.x, channel.startY - _moveDownOnHideSize}, _hideDuration))
      .AppendCallback([text] {
        if (engine::Text* t = text.Get()) t->text.clear();
      });
}

void TextFeedback::HideText(TextFeedbackChannelType channelType) {
  Channel& channel = ChannelOf(channelType);
  // A show still running would otherwise bring the line back after the hide.
  KillSequence(channel);
  engine::Sequence sequence = engine::DOTween::Sequence();
  AppendHide(channel, sequence);
  sequence.SetTarget(this);
  channel.showSequence = sequence;
}

void TextFeedback::SetText(const std::string& text, TextFeedbackChannelType channelType) {
  Channel& channel = ChannelOf(channelType);
  engine::Text* label = channel.text.Get();
  engine::RectTransform* root = channel.root.Get();
  if (!label || !root) return;
  label->text = text;
  // One pop out and back; a pop still running starts again from the rest scale.
  if (channel.scaleTween.IsActive()) channel.scaleTween.Kill();
  // The pop returns to the scale it started from. Without this reset, one cut off at 1.1 would
  // make the next return to 1.1 and leave the text enlarged.
  root->transform().SetLocalScale(InitialScale);
  channel.scaleTween =
      engine::DOScale(root->transform(), TargetScale, PopDuration).SetEase(engine::Ease::OutQuad).SetLoops(2, engine::LoopType::Yoyo);
}

// Hides the first line in a fixed 0.2 s rather than the configured duration. Unlike HideText it
// does not clear the text, so ChannelText still returns the last score.
void TextFeedback::HideFeedbackAboutHitsProgress() {
  Channel& channel = _firstChannel;
  engine::RectTransform* root = channel.root.Get();
  engine::CanvasGroup* group = channel.group.Get();
  if (!root || !group) return;
  KillSequence(channel);
  engine::Sequence sequence = engine::DOTween::Sequence();
  sequence.Append(engine::DOFade(*group, 0.0f, QuickHideDuration))
      .Join(engine::DOAnchorPos(*root, {root->anchoredPosition.x, channel.startY - _moveDownOnHideSize}, QuickHideDuration))
      .SetTarget(this);
  channel.showSequence = sequence;
}

void TextFeedback::Clear() {
  for (Channel* channel : {&_firstChannel, &_secondChannel}) {
    // Tweens are killed before the values are reset, or they would overwrite them on a later
    // update. The text itself is kept, only made invisible.
    KillSequence(*channel);
    if (channel->scaleTween.IsActive()) channel->scaleTween.Kill();
    channel->scaleTween = {};
    if (engine::CanvasGroup* group = channel->group.Get()) group->alpha = 0.0f;
    if (engine::RectTransform* root = channel->root.Get()) {
      root->anchoredPosition.y = channel->startY;
      root->transform().SetLocalScale(InitialScale);
    }
  }
}

}  // namespace spire
