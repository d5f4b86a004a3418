#pragma once
// The exhibition's manager: knows every place, re-raises their purchases, builds the statue models shown
// on them, and reports the first entry and the first exit of the hall.
#include <vector>

#include "foundation/singleton.h"
#include "platform/scene/event.h"
#include "platform/scene/object.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace spire {

class SculptureHolderViewController;

class ExpoSculptures : public Singleton<ExpoSculptures> {
 public:
  static constexpr const char* ExpoEnteredKey = "ExpoEntered";
  static constexpr const char* ExpoLeftKey = "ExpoLeft";
  // A statue model's edge fits this on a plinth.
  static constexpr float StatueHeight = 1.9f;

  // The places, set before the manager awakes.
  void SetSculptureHolders(const std::vector<SculptureHolderViewController*>& holders);

  // Raised when any place is bought.
  engine::Event<> PurchaseEvent;

  const std::vector<engine::Ref<SculptureHolderViewController>>& SculptureHolders() const { return _sculptureHolders; }
  SculptureHolderViewController* GetHolderById(int id) const;
  // Places bought, with or without a statue.
  int GetUnlockedHoldersCount() const;
  // The display model of statue `index` under `parent`, sized for a plinth.
  engine::GameObject* GetByIndex(int index, engine::Transform* parent) const;

  void Awake() override;
  void Start() override;

 protected:
  void OnDestroySpecific() override;

 private:
  std::vector<engine::Ref<SculptureHolderViewController>> _sculptureHolders;
};

}  // namespace spire
