// The panel of finished statues and the exhibition's onboarding step, in the hall as built.
#include <gtest/gtest.h>

#include <vector>

#include "expo_fixture.h"
#include "meta/expo/expo_statue_button.h"
#include "meta/expo/expo_statue_buttons.h"
#include "meta/menu/info_popup.h"
#include "meta/menu/menu_blocker.h"
#include "meta/onboarding/onboarding.h"
#include "meta/onboarding/onboarding_step_introduce_expo_5.h"
#include "meta/workshop/statues_helper.h"
#include "platform/ui/image.h"

namespace {

using spire::ExpoStatueButton;
using spire::Onboarding;
using spire::SculptureHolderState;

// The helpers look objects up by path or type on each call, so they stay valid when a test enters
// the hall again.
class StatuePanel : public testing_support::ExpoHallScene {
 protected:
  // Without a panel the list is empty, the same as for a panel with no visible button.
  static std::vector<int> PanelOrder() {
    std::vector<int> order;
    auto* panel = engine::FindObjectOfType<spire::ExpoStatueButtons>();
    if (panel)
      for (ExpoStatueButton* button : panel->VisibleButtons()) order.push_back(button->SculptureIndex());
    return order;
  }
  static bool PanelShown() { return engine::UI::Find("ExpoStatueCanvas/StatuePanel") != nullptr &&
                                    engine::UI::Find("ExpoStatueCanvas/StatuePanel")->activeInHierarchy(); }
  static bool MenuBlocked() {
    auto* blocker = engine::FindObjectOfType<spire::MenuBlocker>();
    return blocker && blocker->IsBlocked();
  }
  // Null when there is no onboarding as well as when another step, or none, is current.
  static auto* Step5() {
    Onboarding* onboarding = Onboarding::Instance();
    return onboarding ? dynamic_cast<spire::OnboardingStep_IntroduceExpo_5*>(onboarding->CurrentStep()) : nullptr;
  }
  static bool ArrowShown(int index) {
    engine::GameObject* arrow = engine::UI::Find("ExpoStatueCanvas/StatuePanel/Buttons/Statue" + std::to_string(index) + "/Arrow");
    return arrow && arrow->activeInHierarchy();
  }
  static void Ready(const char* list) { engine::PlayerPrefs::SetString("ReadyStatuesIndeces", list); }
  // With index 6 stored as completed, the exhibition's step 5 does not start and interfere with
  // the panel.
  static void SkipOnboarding() { SetInt(Onboarding::LastCompletedIndexKey, 6); }
};

TEST_F(StatuePanel, NewestStatueComesFirstAndPlacedOnesStayOut) {
  SkipOnboarding();
  // The list is in order of finishing, newest last, so the panel shows it reversed: 7, 0, 3.
  Ready("3,0,7");
  engine::PlayerPrefs::SetInt("UnseenStatueExists", 1);
  Enter();
  EXPECT_EQ(PanelOrder(), (std::vector<int>{7, 0, 3}));
  // Entering the hall clears the unseen mark set above.
  EXPECT_FALSE(spire::StatuesHelper::HasUnseenReadyStatue());

  SetInt(ExpoStatueButton::UsedKeyPrefix + std::string("0"), 1);
  Enter();
  EXPECT_EQ(PanelOrder(), (std::vector<int>{7, 3}));
}

TEST_F(StatuePanel, WithNothingToPlaceThePanelHides) {
  SkipOnboarding();
  Enter();
  EXPECT_FALSE(PanelShown());
  // Second way to have nothing to place: a statue is ready, but it is already used.
  Ready("2");
  SetInt(ExpoStatueButton::UsedKeyPrefix + std::string("2"), 1);
  Enter();
  EXPECT_FALSE(PanelShown());
}

TEST_F(StatuePanel, TheLastStatuePlacedFadesThePanelOut) {
  SkipOnboarding();
  Ready("6");
  SetPlace(0, SculptureHolderState::Purchased);
  Enter();
  ASSERT_TRUE(engine::UI::Click("ExpoStatueCanvas/StatuePanel/Buttons/Statue6"));
  EXPECT_EQ(engine::PlayerPrefs::GetInt("ExpoSculptureSettingsIndexForPlace_0", -1), 6);
  auto* view = engine::UI::Find("ExpoStatueCanvas/StatuePanel")->GetComponent<engine::Image>();
  // Read before time is stepped. Still above 0.5 here and near 0 after 2.2 s shows a gradual fade,
  // not a sudden hide.
  const float before = view->color.a;
  StepSeconds(2.2f);
  EXPECT_GT(before, 0.5f);
  EXPECT_NEAR(view->color.a, 0.0f, 1e-3f);
}

TEST_F(StatuePanel, OnboardingLeadsFromTheFirstPlaceToAStatueAndGivesCoinsOnlyToThePoor) {
  struct Case {
    float coins;
    float after;  // balance once the step has pointed at the place
  };
  // The gift is a flat 10, not a top-up to the price: 3 becomes 13 and 9.4 becomes 19.4, while 12
  // already pays for place 0 and stays.
  for (const Case& c : {Case{3.0f, 13.0f}, Case{9.4f, 19.4f}, Case{12.0f, 12.0f}}) {
    // Clears the completed step and the placed statue of the pass before; otherwise step 5 would
    // not run again.
    engine::PlayerPrefs::DeleteAll();
    Ready("4");
    SetCoins(c.coins);
    Enter();
    StepSeconds(1.0f);
    ASSERT_NE(Step5(), nullptr) << c.coins;
    EXPECT_TRUE(MenuBlocked());
    EXPECT_NEAR(engine::PlayerPrefs::GetFloat("Coins"), c.after, 1e-4f) << c.coins;
    // The arrow waits for the place to be bought, since the statue has nowhere to go before that.
    EXPECT_FALSE(ArrowShown(4));
    // The shade over the menu does not keep the finger off the hall.
    ASSERT_TRUE(TapPlace(0));
    EXPECT_EQ(Place(0)->State(), SculptureHolderState::Purchased) << c.coins;
    EXPECT_TRUE(ArrowShown(4));
    ASSERT_TRUE(engine::UI::Click("ExpoStatueCanvas/StatuePanel/Buttons/Statue4"));
    EXPECT_FALSE(ArrowShown(4));
    // The step counts as completed at the click, before the popup has been shown or closed.
    EXPECT_EQ(Onboarding::LastCompletedStep(), 5);
    EXPECT_EQ(Place(0)->State(), SculptureHolderState::WithStatue);
    StepSeconds(2.2f);
    ASSERT_TRUE(spire::InfoPopup::Instance()->IsShown());
    // The menu stays blocked until the popup is closed, although the step is already stored as
    // done.
    EXPECT_TRUE(MenuBlocked());
    ASSERT_TRUE(engine::UI::Click(spire::InfoPopup::CloseButtonPath));
    StepSeconds(0.5f);
    EXPECT_FALSE(MenuBlocked());
  }
}

TEST_F(StatuePanel, OnboardingGoesStraightToTheStatueWhenAPlaceWaitsEmpty) {
  Ready("2");
  SetCoins(3);
  // A bought, empty place lets the step skip the purchase, so there is no gift and the 3 coins
  // stay.
  SetPlace(0, SculptureHolderState::Purchased);
  Enter();
  StepSeconds(1.0f);
  ASSERT_NE(Step5(), nullptr);
  EXPECT_TRUE(ArrowShown(2));
  EXPECT_FLOAT_EQ(engine::PlayerPrefs::GetFloat("Coins"), 3.0f);
  // Once done it does not come back.
  ASSERT_TRUE(engine::UI::Click("ExpoStatueCanvas/StatuePanel/Buttons/Statue2"));
  Ready("2,5");
  // Statue 5 and an empty place 1 recreate the situation that started the step above; only the
  // stored completion keeps it away.
  SetPlace(1, SculptureHolderState::Purchased);
  Enter();
  StepSeconds(1.0f);
  EXPECT_EQ(Step5(), nullptr);
  EXPECT_FALSE(ArrowShown(5));
}

}  // namespace
