#pragma once
// The porting SDK stand-in's rewarded video: a full-screen interface overlay that plays for a few real
// seconds with a countdown and a close button. Played to the end it gives the configured result; closed,
// it fails. It removes itself once it has answered. Paths: "RewardedVideoOverlay/CloseButton".
#include <functional>
#include <string>

#include "platform/scene/component.h"
#include "platform/scene/object.h"

namespace engine {

class Image;
class Text;

class RewardedVideoOverlay : public Component {
 public:
  static constexpr const char* CanvasName = "RewardedVideoOverlay";
  static constexpr const char* CloseButtonPath = "RewardedVideoOverlay/CloseButton";

  // Shows a video for `position` lasting `seconds`; `onEnd` receives `endResult` when it plays out and
  // `closedResult` when the player closes it.
  static RewardedVideoOverlay* Play(const std::string& position, float seconds, int endResult, int closedResult,
                                    std::function<void(int)> onEnd);

  void Update() override;
  void Close();

 private:
  void Finish(int result);

  std::function<void(int)> _onEnd;
  float _duration = 3.0f;
  float _elapsed = 0.0f;
  int _endResult = 0;
  int _closedResult = 1;
  bool _answered = false;
  Ref<Text> _countdown;
  Ref<Image> _progress;
};

}  // namespace engine
