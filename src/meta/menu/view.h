#pragma once
// A panel that fades in and out and is also the scene's one view of type T:
//
//   class ShopView : public View<ShopView> { ... };   ShopView::Instance()->Show();
//
// It starts invisible; while a fade runs it takes no presses, and at its end presses and touch blocking
// follow the visibility. Fades run on real time so slow motion does not hold a panel back.
#include "foundation/singleton.h"
#include "platform/scene/event.h"
#include "platform/scene/time.h"
#include "platform/ui/canvas_group.h"

namespace spire {

template <class T>
class View : public Singleton<T> {
 public:
  engine::Event<> OnHide;
  engine::Event<> OnShow;
  engine::Event<> OnTransitionFinished;

  float m_FadeInDuration = 0.3f;
  float m_FadeOutDuration = 0.3f;

  void SetGroup(engine::CanvasGroup* group) {
    m_Group = group;
    Init();
  }
  bool IsVisible() const { return m_Visible; }
  bool InTransition() const { return m_InTransition; }

  void Awake() override {
    Singleton<T>::Awake();
    if (!m_Group) m_Group = this->template GetComponent<engine::CanvasGroup>();
    Init();
  }

  // Invisible at once: transparent, no presses, no touch blocking.
  void Init() {
    m_Visible = false;
    m_InTransition = false;
    if (engine::CanvasGroup* group = m_Group.Get()) {
      group->alpha = 0.0f;
      group->interactable = false;
      group->blocksRaycasts = false;
    }
  }

  void Show() {
    StartTransition(true, m_FadeInDuration);
    OnShow.Invoke();
  }
  void Hide() {
    if (m_Visible) StartTransition(false, m_FadeOutDuration);
    OnHide.Invoke();
  }

  void Update() override {
    if (!m_InTransition) return;
    engine::CanvasGroup* group = m_Group.Get();
    const float t = m_Duration > 0.0f ? (engine::Time::unscaledTime - m_StartTime) / m_Duration : 1.0f;
    if (t < 1.0f) {
      if (group) group->alpha = m_Visible ? t : 1.0f - t;
      return;
    }
    m_InTransition = false;
    if (group) {
      group->alpha = m_Visible ? 1.0f : 0.0f;
      group->interactable = m_Visible;
      group->blocksRaycasts = m_Visible;
    }
    OnTransitionFinished.Invoke();
  }

 private:
  void StartTransition(bool visible, float duration) {
    m_Visible = visible;
    m_StartTime = engine::Time::unscaledTime;
    m_Duration = duration;
    m_InTransition = true;
    if (engine::CanvasGroup* group = m_Group.Get()) group->interactable = false;
  }

  engine::Ref<engine::CanvasGroup> m_Group;
  bool m_Visible = false;
  float m_StartTime = 0.0f;
  float m_Duration = 0.0f;
  bool m_InTransition = false;
};

}  // namespace spire
