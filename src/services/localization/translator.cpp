/*
 * Puts the looked-up text into the label on the component's own object, then sets the label's
 * reading direction. Both lifecycle hooks end in the same Translate call, and Translate ends in
 * UpdateRightToLeft, so the wording and its direction change together.
 */
#include "services/localization/translator.h"

#include "platform/scene/game_object.h"
#include "platform/ui/text.h"
#include "services/localization/localization.h"

namespace spire {

Translator* Translator::AddTo(engine::Component& text, std::string key) {
  auto* translator = text.gameObject().AddComponent<Translator>();
  translator->key = std::move(key);
  // For a component that is not a Text the default stays empty, and a failed lookup then shows the
  // key itself.
  if (auto* label = dynamic_cast<engine::Text*>(&text)) translator->_defaultValue = label->text;
  return translator;
}

void Translator::Start() {
  if (_atStart) Translate({});
}

void Translator::OnEnable() {
  if (_onEnable) Translate({});
}

void Translator::Translate(std::string_view language) {
  engine::Text* text = GetComponent<engine::Text>();
  if (!text) return;
  std::optional<std::string> translation = Localization::FindTranslation(key, language);
  text->text = translation ? *translation : (_defaultValue.empty() ? key : _defaultValue);
  UpdateRightToLeft();
}

void Translator::UpdateRightToLeft() {
  engine::Text* text = GetComponent<engine::Text>();
  if (!text) return;
  const bool rightToLeft = Localization::IsRightToLeftLanguage();
  text->isRightToLeftText = rightToLeft;
  // The side is worked out from the language, not flipped, so repeated calls are harmless: under a
  // left-to-right language UpperRight becomes UpperLeft and stays there.
  switch (text->alignment) {
    case engine::TextAnchor::UpperLeft:
    case engine::TextAnchor::UpperRight:
      text->alignment = rightToLeft ? engine::TextAnchor::UpperRight : engine::TextAnchor::UpperLeft;
      break;
    case engine::TextAnchor::MiddleLeft:
    case engine::TextAnchor::MiddleRight:
      text->alignment = rightToLeft ? engine::TextAnchor::MiddleRight : engine::TextAnchor::MiddleLeft;
      break;
    case engine::TextAnchor::LowerLeft:
    case engine::TextAnchor::LowerRight:
      text->alignment = rightToLeft ? engine::TextAnchor::LowerRight : engine::TextAnchor::LowerLeft;
      break;
    default:
      break;  // centred texts stay centred
  }
}

}  // namespace spire
