#pragma once
// The back arrow of a meta screen: returns to the scene it names (the back key presses it too).
#include "platform/scene/component.h"
#include "platform/scene/object.h"

namespace engine {
class Button;
class Image;
}  // namespace engine

namespace spire {

class BackButton : public engine::Component {
 public:
  struct Parts {
    int sceneBuildIndex = 1;
    engine::Button* button = nullptr;
    engine::Image* image = nullptr;
    engine::Image* innerImage = nullptr;
  };
  void Configure(const Parts& parts);

  int SceneBuildIndex() const { return _sceneBuildIndex; }
  // Shown and taking presses.
  bool IsShown() const;

  // Loads the scene one frame later, so the press's own frame finishes in the screen it was made on.
  void OnClick();
  void Show();
  void Hide();

 private:
  engine::Routine LoadNextFrame();
  void SetShown(bool shown);

  int _sceneBuildIndex = 1;
  engine::Ref<engine::Button> _button;
  engine::Ref<engine::Image> _image, _innerImage;
};

}  // namespace spire
