#pragma once
// A short message when the player asks for something the game refuses: not enough coins, no free place,
// a menu that is still locked. It fades in, stays a moment and fades out.
#include <string>

#include "foundation/singleton.h"
#include "platform/tween/tween.h"

namespace engine {
class CanvasGroup;
class Text;
}  // namespace engine

namespace spire {

class WrongActionMessage : public Singleton<WrongActionMessage> {
 public:
  struct Parts {
    engine::CanvasGroup* canvasGroup = nullptr;
    engine::Text* msgField = nullptr;
    std::string noMoneyMsg;
    std::string noSpaceMsg;
    std::string menuKnivesAndWorkshopLockedMsg;
    std::string menuExpoLockedMsg;
    float fadeInDuration = 0.2f;
    float stayDuration = 1.2f;
    float fadeOutDuration = 0.4f;
  };
  void Configure(const Parts& parts);

  void Start() override;

  void ShowNoMoney() { Show(_noMoneyMsg); }
  void ShowNoSpace() { Show(_noSpaceMsg); }
  void ShowMenuKnivesAndWorkshopLocked() { Show(_menuKnivesAndWorkshopLockedMsg); }
  void ShowMenuExpoLocked() { Show(_menuExpoLockedMsg); }
  // Shows `message`, starting over when one is already on screen.
  void Show(const std::string& message);

  const std::string& Message() const;
  float Alpha() const;

 private:
  engine::Ref<engine::CanvasGroup> _canvasGroup;
  engine::Ref<engine::Text> _msgField;
  std::string _noMoneyMsg;
  std::string _noSpaceMsg;
  std::string _menuKnivesAndWorkshopLockedMsg;
  std::string _menuExpoLockedMsg;
  float _fadeInDuration = 0.2f;
  float _stayDuration = 1.2f;
  float _fadeOutDuration = 0.4f;
  engine::Sequence _fadeSequence;
};

}  // namespace spire
