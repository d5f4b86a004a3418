#pragma once
// A world-space ring bar: a sprite whose radial-arc material cuts away the unfilled part of the ring.
// It pops up and out of its rest position when shown and hidden.
#include "opponents_and_results/hud/abstract_progress_bar.h"
#include "platform/math/vector.h"
#include "platform/scene/object.h"

namespace engine {
class Material;
class SpriteRenderer;
}  // namespace engine

namespace spire {

class InGameRadialAbstractProgressBar : public AbstractProgressBar {
 public:
  static constexpr const char* Arc2PropertyIn = "_Arc2";

  struct Parts {
    engine::SpriteRenderer* progressBar = nullptr;  // drawn with a radial-arc material
    float fillSpeed = 360.0f;                       // degrees per second
    float moveUpAmount = 1.0f;
    float scaleUpFactor = 1.0f;
    float showDuration = 0.15f;
    bool hideAtStart = true;
  };
  void Configure(const Parts& parts);

  void SetValue(float value) override;
  void SetValueImmediately(float value) override;
  float GetValue() const override { return _currentValue; }
  engine::Tween Show() override;
  engine::Tween Hide(bool withoutAnimation) override;
  void Reset() override { SetValueImmediately(0.0f); }
  // The arc cut away now, in degrees.
  float Arc() const;

  void Awake() override;

 private:
  void SetArc(float degrees);
  void KillAnimations();

  engine::Ref<engine::SpriteRenderer> _progressBar;
  engine::Material* _progressBarMaterial = nullptr;  // the sprite's own copy, alive with it
  float _fillSpeed = 360.0f;
  float _moveUpAmount = 1.0f;
  float _scaleUpFactor = 1.0f;
  float _showDuration = 0.15f;
  bool _hideAtStart = true;
  float _currentValue = 0.0f;
  engine::Vector3 _initialLocalPosition;
  engine::Tween _arcTween;
  engine::Tween _moveTween;
  engine::Tween _scaleTween;
};

}  // namespace spire
