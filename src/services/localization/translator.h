#pragma once
// Fills the interface text on its object with the translation of `key`: at start (`_atStart`) and, when
// `_onEnable`, every time it is enabled. A key the table lacks shows `_defaultValue` when there is one.
#include <string>
#include <string_view>

#include "platform/scene/component.h"

namespace spire {

class Translator : public engine::Component {
 public:
  std::string key;
  bool _atStart = true;
  bool _onEnable = false;
  std::string _defaultValue;

  // Adds a translator of `key` to the text's object, its current text kept as the default.
  static Translator* AddTo(engine::Component& text, std::string key);

  void Start() override;
  void OnEnable() override;
  // `language` empty: the current one.
  void Translate(std::string_view language);
  void UpdateRightToLeft();
};

}  // namespace spire
