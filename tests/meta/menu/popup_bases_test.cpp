// The popup and view bases of the meta screens, and the information popup of the knife collection.
#include <gtest/gtest.h>

#include <vector>

#include "app/back_key.h"
#include "meta/menu/abstract_popup.h"
#include "meta/menu/info_popup.h"
#include "meta/menu/view.h"
#include "platform/input/input.h"
#include "platform/scene/scene_manager.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/text.h"
#include "platform/ui/ui.h"
#include "scenes/knife_collection_scene.h"
#include "scenes/scene_registry.h"
#include "support/built_race_scene.h"

namespace {

using engine::GameObject;

// Drives a popup base, a view base and the knife collection's info popup through showing and
// hiding, and checks which hooks, events and callbacks fire and what state is left. The first two
// run on bare objects in a headless scene; the third loads the collection on top of a built race
// scene. CountingPopup logs its hook calls in order, so they can be set against the counters kept
// by the listeners. The view's alpha is read after stepped time, so each expected value depends on
// the steps before it.
class CountingPopup : public spire::AbstractPopup {
 public:
  std::vector<const char*> calls;

 protected:
  void OnShow() override { calls.push_back("OnShow"); }
  void OnHide() override { calls.push_back("OnHide"); }
};

// Passing itself as the template argument gives this view an Instance() of its own, apart from
// that of other views.
class FadingView : public spire::View<FadingView> {};

using PopupBases = testing_support::HeadlessScene;

TEST_F(PopupBases, PopupShowsAndHidesOncePerChange) {
  auto* popup = GameObject::Create("Popup")->AddComponent<CountingPopup>();
  int shown = 0, hidden = 0, shownCallback = 0, hiddenCallback = 0;
  popup->PopupShownEvent.Subscribe(popup, [&] { ++shown; });
  popup->PopupHiddenEvent.Subscribe(popup, [&] { ++hidden; });
  // The order is checked inside the callback, because once Show() has returned the log and the
  // counters look the same whichever ran first.
  popup->SetPopupShownCallback([&] {
    // Listeners run after the subclass has shown itself.
    EXPECT_EQ(popup->calls.back(), std::string("OnShow"));
    ++shownCallback;
  });
  popup->SetPopupHiddenCallback([&] { ++hiddenCallback; });

  popup->Hide();  // not shown yet: nothing
  popup->Show();
  popup->Show();
  EXPECT_TRUE(popup->IsShown());
  popup->Hide();
  popup->Hide();
  EXPECT_FALSE(popup->IsShown());
  // Of the five calls above, only the first Show() and the Hide() after it change the state, so
  // the log has two entries and each counter stands at 1.
  EXPECT_EQ(popup->calls, (std::vector<const char*>{"OnShow", "OnHide"}));
  EXPECT_EQ(shown, 1);
  EXPECT_EQ(shownCallback, 1);
  EXPECT_EQ(hidden, 1);
  EXPECT_EQ(hiddenCallback, 1);
}

TEST_F(PopupBases, ViewFadesInAndOutAndTakesPressesOnlyWhenShown) {
  GameObject* obj = GameObject::Create("View");
  auto* group = obj->AddComponent<engine::CanvasGroup>();
  auto* view = obj->AddComponent<FadingView>();
  EXPECT_EQ(FadingView::Instance(), view);
  EXPECT_EQ(group->alpha, 0.0f);
  EXPECT_FALSE(group->interactable);
  EXPECT_FALSE(group->blocksRaycasts);

  int finished = 0, hides = 0;
  view->OnTransitionFinished.Subscribe(view, [&] { ++finished; });
  view->OnHide.Subscribe(view, [&] { ++hides; });
  // Hiding an invisible view starts no fade but still tells its listeners.
  view->Hide();
  EXPECT_FALSE(view->InTransition());
  EXPECT_EQ(hides, 1);

  view->Show();
  StepSeconds(0.15f);
  // Half the alpha after 0.15 s means a fade of about 0.3 s; the next 0.2 s brings the total to
  // 0.35 s, past its end, so 1 can be compared exactly.
  EXPECT_NEAR(group->alpha, 0.5f, 0.07f);
  EXPECT_FALSE(group->interactable);
  StepSeconds(0.2f);
  EXPECT_EQ(group->alpha, 1.0f);
  EXPECT_TRUE(group->interactable);
  EXPECT_TRUE(group->blocksRaycasts);
  EXPECT_EQ(finished, 1);

  view->Hide();
  EXPECT_FALSE(group->interactable);  // at once, while it fades
  StepSeconds(0.15f);
  EXPECT_NEAR(group->alpha, 0.5f, 0.07f);
  StepSeconds(0.2f);
  EXPECT_EQ(group->alpha, 0.0f);
  EXPECT_FALSE(group->blocksRaycasts);
  // The totals count different things: finished has the fade in and the fade out, while hides has
  // the early Hide() that faded nothing and this one.
  EXPECT_EQ(finished, 2);
  EXPECT_EQ(hides, 2);
}

class InfoPopupInCollection : public testing_support::BuiltRaceScene {};

TEST_F(InfoPopupInCollection, ShowsTheTextsAndClosesByButtonOrBackKey) {
  LoadRace(0);
  // The collection's index must be registered before it is loaded, and the Escape press further
  // down needs the back key installed.
  spire::RegisterScenes();
  spire::BackKey::Install();
  engine::SceneManager::LoadScene(spire::KnifeCollectionScene::BuildIndex);
  Step();
  auto* popup = spire::InfoPopup::Instance();
  ASSERT_NE(popup, nullptr);
  EXPECT_FALSE(popup->IsShown());
  int closes = 0;
  popup->CloseEvent.Subscribe(popup, [&] { ++closes; });

  ASSERT_TRUE(engine::UI::Click(std::string(spire::KnifeCollectionScene::CanvasName) + "/InfoButton"));
  ASSERT_TRUE(popup->IsShown());
  auto* header = engine::UI::Find("InfoCanvas/Panel/Header/Label")->GetComponent<engine::Text>();
  auto* message = engine::UI::Find("InfoCanvas/Panel/Message/Label")->GetComponent<engine::Text>();
  EXPECT_EQ(header->text, "KNIFE COLLECTION");
  EXPECT_FALSE(message->text.empty());
  // The open popup covers the screen's buttons.
  EXPECT_FALSE(engine::UI::Click(std::string(spire::KnifeCollectionScene::CanvasName) + "/InfoButton"));

  ASSERT_TRUE(engine::UI::Click(spire::InfoPopup::CloseButtonPath));
  EXPECT_FALSE(popup->IsShown());
  EXPECT_EQ(closes, 1);
  EXPECT_TRUE(header->text.empty());
  EXPECT_TRUE(message->text.empty());

  // The back key closes the popup first and leaves the screen open.
  popup->Show("A", "B");
  engine::Input::FeedKey(engine::KeyCode::Escape, true);
  Step();
  engine::Input::FeedKey(engine::KeyCode::Escape, false);
  Step(2);
  EXPECT_FALSE(popup->IsShown());
  // One close by the button and one by the key: both ways out raise CloseEvent.
  EXPECT_EQ(closes, 2);
  EXPECT_EQ(engine::SceneManager::GetActiveScene()->buildIndex(), spire::KnifeCollectionScene::BuildIndex);
}

}  // namespace
