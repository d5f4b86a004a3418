#pragma once
// The red vignette over the whole screen when the player's ball is hit.
#include "foundation/singleton.h"
#include "platform/tween/tween.h"

namespace engine {
class Image;
}

namespace spire {

class DamageScreen : public Singleton<DamageScreen> {
 public:
  struct Parts {
    engine::Image* border = nullptr;
    float borderMaxAlpha = 1.0f;
    float showDuration = 0.12f;
    float hideDuration = 0.45f;
  };
  void Configure(const Parts& parts);

  void Start() override;

  // Fades in and stays.
  void Show();
  // Fades in and straight out again.
  void ShowAndHide();
  void Show(float intensity);
  // Fades to `intensity` (0..1) of the full border; a `restoreAfter` of 0 or more fades out after that
  // many seconds, a negative one keeps it shown.
  void Show(float intensity, float restoreAfter);
  void Hide();

  float BorderAlpha() const;

 private:
  void SetAlpha(float alpha);
  void Replace(engine::Sequence sequence);

  engine::Ref<engine::Image> _border;
  float _borderMaxAlpha = 1.0f;
  float _showDuration = 0.12f;
  float _hideDuration = 0.45f;
  engine::Sequence _fadeSequence;
};

}  // namespace spire
