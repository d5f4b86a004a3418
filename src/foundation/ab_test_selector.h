#pragma once
// The developer cohort screen: one toggle per cohort (all off) and an apply button that appears once the
// publisher SDK has initialised; applying replaces the cohort mask. Kept across scene loads once opened,
// together with the overlay that names the current variant.
#include <cstdint>
#include <vector>

#include "platform/scene/component.h"
#include "platform/scene/event.h"
#include "platform/scene/object.h"

namespace engine {
class GameObject;
class Text;
class Toggle;
}  // namespace engine

namespace spire {

class ABTestSelector : public engine::Component {
 public:
  // The screen on its own canvas, inactive, with its variant overlay.
  static ABTestSelector* Build();

  // Raised after Apply has set the mask.
  engine::Event<> ApplyedChangesEvent;

  // Shows the screen and the overlay and keeps both across scene loads.
  void Open();
  // ORs the cohorts of the toggles that are on into the mask, hides the toggles, raises ApplyedChangesEvent.
  void Apply();
  // The mask the toggles make now.
  int32_t SelectedCohorts() const;
  engine::GameObject* TogglePanel() const { return _togglePanel.Get(); }
  engine::GameObject* ApplyButton() const { return _applyButton.Get(); }

  void Update() override;

 private:
  struct CohortToggle {
    int32_t cohort;
    engine::Ref<engine::Toggle> toggle;
  };
  std::vector<CohortToggle> _toggles;
  engine::Ref<engine::GameObject> _togglePanel;
  engine::Ref<engine::GameObject> _applyButton;
  engine::Ref<engine::GameObject> _infoView;
};

// The overlay: "Variant:\n" and the current cohorts' text form, refreshed every frame.
class ABTestInfoView : public engine::Component {
 public:
  engine::Ref<engine::Text> _text;
  void Update() override;

 private:
  int64_t _shownCohorts = -1;  // the text is rebuilt only when the mask changes
};

}  // namespace spire
