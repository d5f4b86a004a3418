#pragma once
// The workshop: makes the first raw rock with its statue, starts the workshop's onboarding step, shows
// the ready popup once the statue is carved, and leads on to the exhibition.
#include <functional>

#include "foundation/singleton.h"
#include "platform/scene/event.h"
#include "platform/scene/object.h"
#include "platform/scene/routine.h"

namespace engine {
class Transform;
}

namespace spire {

class AbstractPopup;
class LevelProgressController;
class Sculpture;
class Statue;

class WorkshopController : public Singleton<WorkshopController> {
 public:
  static constexpr int ExpoSceneBuildIndex = 4;
  static constexpr const char* IsWorkshopEnteredKey = "IsWorkshopEntered";
  static constexpr const char* IsWorkshopLeftKey = "IsWorkshopLeft";
  static constexpr const char* IsReadyPopupUsedKey = "IsReadyPopupUsed";
  static constexpr float ReadyPopupDelay = 2.0f;  // real seconds after the statue is finished

  engine::Event<bool> SculptureCreationAttemptedEvent;  // whether a raw rock existed
  // Set by the scene: the rock template (made under the parent), the statue template of an index (made under
  // the rock), the workshop's progress bar and the ready popup.
  std::function<Sculpture*(engine::Transform* parent)> sculptureTemplate;
  std::function<Statue*(int index, engine::Transform* parent)> statueTemplate;
  engine::Ref<LevelProgressController> sculptureProgress;
  engine::Ref<AbstractPopup> readyPopup;

  // The stored rock is fully carved (the time away included).
  static bool IsReady();
  static bool IsReadyPopupUsed();

  Sculpture* CurrentSculpture() const { return _sculpture.Get(); }
  Statue* CurrentStatue() const { return _statue.Get(); }

  void CheckAndCreateSculpture();
  void StartNextStatue();
  void CreateSculpture();
  void CreateStatue();
  void SetProgress(float progress, bool animate);
  void ShowReadyPopup();
  void OnMoveToExpoClick();

  void Awake() override;
  void Start() override;
  void OnDestroySpecific() override;

 private:
  engine::Routine ShowReadyPopupLater();
  engine::Routine LoadExpoLater();
  void MoveToExpo();

  engine::Ref<Sculpture> _sculpture;
  engine::Ref<Statue> _statue;
};

}  // namespace spire
