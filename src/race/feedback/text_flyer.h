#pragma once
// A floating number in the scene ("+25"): it fades in and out while it rises, and may remove itself.
// The bonus stages give it their own texts and timings.
#include <functional>
#include <string>

#include "platform/scene/component.h"
#include "platform/scene/object.h"
#include "platform/tween/tween.h"

namespace engine {
class TextMesh;
}

namespace spire {

class TextFlyer : public engine::Component {
 public:
  struct Parts {
    engine::TextMesh* text = nullptr;
    float fadeInDuration = 0.15f;
    float fadeOutDuration = 0.45f;
    float moveUpSize = 1.0f;
  };
  void Configure(const Parts& parts);

  const std::string& Text() const;
  void SetText(std::string text);
  // The whole number after the text's first "+" or "-"; 0 when there is none.
  int Number() const;
  // Fades in and out, then removes the flyer.
  void UpdateColor();
  // Fades in and out (replacing a fade already running), then calls `callback`.
  void DoFadeAnimation(std::function<void()> callback);
  void HideImmediately();
  // Rises by the move-up size over the whole fade.
  void DoMoveAnimation();

 private:
  void SetAlpha(float alpha);
  float Alpha() const;

  engine::Ref<engine::TextMesh> _text;
  float _fadeInDuration = 0.15f;
  float _fadeOutDuration = 0.45f;
  float _moveUpSize = 1.0f;
  engine::Sequence _fadeSequence;
};

}  // namespace spire
