#pragma once
// The button of one upgrade. While the player cannot afford the next level it offers it for a rewarded
// video instead: the video badge shows and the price turns red.
#include "platform/math/color.h"
#include "platform/scene/component.h"
#include "platform/scene/object.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace spire {

class WorkshopUpgradeButton : public engine::Component {
 public:
  static constexpr const char* SpeedPlacement = "SpeedUpgrade";
  static constexpr const char* PowerPlacement = "PowerUpgrade";

  // Set by the interface builder before the button starts.
  struct Parts {
    engine::GameObject* rvSection = nullptr;  // the badge that offers a video
    engine::Text* coinsCount = nullptr;       // the feature's price text, written by the upgrade centre
  };
  void Configure(const Parts& parts);

  // The click of the speed and of the power button.
  void UpgradeSpeed();
  void UpgradePower();
  // The price shown is above the balance, and the player may be offered videos.
  bool IsInRVMode() const;

  void Start() override;
  void Update() override;

 private:
  void Upgrade(bool speed);

  engine::Ref<engine::GameObject> _rvSection;
  engine::Ref<engine::Text> _coinsCount;
  engine::Color _coinsCountDefaultColor;
  bool _adReady = false;
};

}  // namespace spire
