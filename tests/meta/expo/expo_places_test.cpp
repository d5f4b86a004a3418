// The exhibition's places and gates as the hall is built: opening order, purchases by coins or video,
// statues placed from the panel, and what a later visit shows.
#include <gtest/gtest.h>

#include "expo_fixture.h"
#include "meta/expo/expo_statue_button.h"
#include "meta/expo/sculpture_view_controller.h"
#include "platform/render/particle_system.h"
#include "platform/render/text_mesh.h"
#include "race/camera/camera_switch.h"
#include "race/feedback/wrong_action_message.h"
#include "support/trace_capture.h"

namespace {

using spire::ExpoGateState;
using spire::SculptureHolderState;
using testing_support::TraceCapture;

// Tests write the stored state first, then call Enter() and step simulated time, so places, gates
// and the statue panel come up from what was saved. State is then read from the live objects, from
// PlayerPrefs or from a captured trace.
class ExpoPlaces : public testing_support::ExpoHallScene {
 protected:
  static constexpr const char* StatueButtons = "ExpoStatueCanvas/StatuePanel/Buttons/Statue";

  // Places 0 … `last` − 1 hold statues 0 … `last` − 1 and place `last` is bought; `ready` statues are done.
  void FillUpTo(int last, const char* ready) {
    // With `last` 0 the loop does nothing and place 0 is simply bought. FillUpTo(2, ...) puts
    // statues 0 and 1 on places 0 and 1 and leaves place 2 bought and empty.
    for (int id = 0; id < last; ++id) {
      SetPlace(id, SculptureHolderState::WithStatue);
      SetInt(spire::SculptureViewController::SettingsIndexKeyPrefix + std::to_string(id), id);
      // Without the used mark the panel would still offer a statue that already stands on a place,
      // since `ready` may list it as well.
      SetInt(spire::ExpoStatueButton::UsedKeyPrefix + std::to_string(id), 1);
    }
    SetPlace(last, SculptureHolderState::Purchased);
    engine::PlayerPrefs::SetString("ReadyStatuesIndeces", ready);
  }
  // Returns a count rather than a yes or no, so a purchase reported twice fails a test just as a
  // missing report does.
  static int PortEvents(TraceCapture& trace, const std::string& name) {
    int count = 0;
    for (const auto& event : trace.Events("sdk"))
      if (event["call"] == "CustomEvent" && event["args"]["name"] == name) ++count;
    return count;
  }
};

TEST_F(ExpoPlaces, AFreshHallOffersOnlyTheFirstPlace) {
  Enter();
  // The looks pop in some time after entering, so checks on lock and unlock areas wait for that.
  StepSeconds(1.5f);
  ASSERT_NE(Place(0), nullptr);
  EXPECT_EQ(Place(0)->State(), SculptureHolderState::CanBeBought);
  EXPECT_TRUE(LookShown(0, "UnlockArea"));
  EXPECT_FALSE(LookShown(0, "LockArea"));
  for (int id = 1; id < 12; ++id) {
    // An ASSERT, because the lines below use the pointer.
    ASSERT_NE(Place(id), nullptr) << id;
    EXPECT_EQ(Place(id)->State(), SculptureHolderState::Locked) << id;
    EXPECT_TRUE(LookShown(id, "LockArea")) << id;
  }
  ASSERT_NE(Gate(0), nullptr);
  EXPECT_EQ(Gate(0)->State(), ExpoGateState::Locked);
  EXPECT_TRUE(Shows(Gate(0), "LockArea"));
  // The default of -1 tells a missing key from a stored 0, so the 1 shows that the opened state of
  // place 0 is saved and not just held in the scene.
  EXPECT_EQ(engine::PlayerPrefs::GetInt("ExpoSculptureHolderState_0", -1), 1);
}

TEST_F(ExpoPlaces, BuyingWithCoinsPaysOnceAndReportsThePlace) {
  // Place 0 costs 10, so 25 leaves 15. That would cover the price again, which makes the second
  // tap below a real check against paying twice.
  SetCoins(25);
  TraceCapture trace;
  Enter();
  StepSeconds(1.5f);
  ASSERT_TRUE(TapPlace(0));
  EXPECT_EQ(Place(0)->State(), SculptureHolderState::Purchased);
  EXPECT_FLOAT_EQ(engine::PlayerPrefs::GetFloat("Coins"), 15.0f);
  // A second tap on the bought place buys nothing.
  TapPlace(0);
  StepSeconds(1.5f);
  EXPECT_FLOAT_EQ(engine::PlayerPrefs::GetFloat("Coins"), 15.0f);
  EXPECT_TRUE(LookShown(0, "FinalView"));
  EXPECT_FALSE(LookShown(0, "UnlockArea"));
  // The name has to match the reported one letter for letter. Two taps went in, so a count of 1
  // also shows that the second one was not reported.
  EXPECT_EQ(PortEvents(trace, "postion"), 1);
}

TEST_F(ExpoPlaces, APriceAboveTheBalanceShowsTheVideoBadgeInRedAndAVideoBuysIt) {
  FillUpTo(1, "0");
  // This must follow FillUpTo, which leaves place 1 bought; here it goes back on sale with statue
  // 0 standing before it.
  SetPlace(1, SculptureHolderState::CanBeBought);
  // 20 coins are short of the price of 150, which is what switches the place to its video offer.
  SetCoins(20);
  TraceCapture trace;
  Enter();
  StepSeconds(1.5f);
  auto* price = Place(1)->transform().Find("View/UnlockArea/PriceGroup/Price")->gameObject().GetComponent<engine::TextMesh>();
  EXPECT_TRUE(Shows(Place(1), "View/UnlockArea/RVSection"));
  EXPECT_EQ(price->Tint, spire::SculptureHolderViewController::RVPriceColor);
  EXPECT_EQ(price->text(), "150");
  TapPlace(1);
  // The purchase comes only once the video has ended, so the wait covers its full length and half
  // a second more.
  StepSeconds(VideoSeconds + 0.5f);
  EXPECT_EQ(Place(1)->State(), SculptureHolderState::Purchased);
  // A place bought by video leaves the wallet alone.
  EXPECT_FLOAT_EQ(engine::PlayerPrefs::GetFloat("Coins"), 20.0f);
  EXPECT_EQ(PortEvents(trace, "postion"), 1);
}

TEST_F(ExpoPlaces, WithoutVideosAShortBalanceGetsTheNoMoneyMessageAndNoChange) {
  // 5 coins are below the 10 that place 0 costs; in the NoAds cohort there is no video offer to
  // fall back on.
  SetCoins(5);
  Enter(static_cast<int>(spire::ABCohort::NoAds));
  StepSeconds(1.5f);
  EXPECT_FALSE(Place(0)->IsInRVMode());
  EXPECT_FALSE(Shows(Place(0), "View/UnlockArea/RVSection"));
  TapPlace(0);
  Step();
  EXPECT_EQ(Place(0)->State(), SculptureHolderState::CanBeBought);
  EXPECT_EQ(spire::WrongActionMessage::Instance()->Message(), "Not enough coins");
  EXPECT_FLOAT_EQ(engine::PlayerPrefs::GetFloat("Coins"), 5.0f);
}

TEST_F(ExpoPlaces, AStatueOnPlaceTwoOpensPlaceThreeAndTheGateBeforeIt) {
  FillUpTo(2, "0,1,2");
  Enter();
  StepSeconds(1.0f);
  // Place 2 is the only bought place without a statue, so the clicked statue must land there.
  ASSERT_TRUE(engine::UI::Click(std::string(StatueButtons) + "2"));
  EXPECT_EQ(Place(2)->State(), SculptureHolderState::WithStatue);
  EXPECT_EQ(Place(3)->State(), SculptureHolderState::CanBeBought);
  // A placed statue opens just the next place, not the ones after it.
  EXPECT_EQ(Place(4)->State(), SculptureHolderState::Locked);
  ASSERT_NE(Gate(0), nullptr);
  EXPECT_EQ(Gate(0)->State(), ExpoGateState::CanBeBought);
  EXPECT_TRUE(spire::ExpoStatueButton::IsButtonUsed(2));
  // The generator starts a second later; the gate's buyable look follows its own delay.
  EXPECT_FALSE(Place(2)->CoinsGenerator()->gameObject().activeSelf());
  StepSeconds(2.0f);
  EXPECT_TRUE(Place(2)->CoinsGenerator()->gameObject().activeSelf());
  EXPECT_TRUE(Shows(Gate(0), "UnlockArea"));
  EXPECT_FALSE(Shows(Gate(0), "LockArea"));
  // Place 3 stays out of reach while its gate stands.
  SetCoins(5000);
  TapPlace(3);
  EXPECT_EQ(Place(3)->State(), SculptureHolderState::CanBeBought);
}

TEST_F(ExpoPlaces, PlacingAStatueShowsAnInterstitialOnlyAfterOnboardingAndOutsideLowerAdFrequency) {
  struct Case {
    int lastStep;
    int cohorts;
    int interstitials;
  };
  const int lower = static_cast<int>(spire::ABCohort::LowerAdFrequency);
  // The first case meets both conditions and expects one ad. Each of the others breaks a single
  // condition: step 5 instead of 6, or the LowerAdFrequency cohort.
  for (const Case& c : {Case{6, 0, 1}, Case{5, 0, 0}, Case{6, lower, 0}}) {
    // The pass before stored statue 3 on place 0 and marked it used; without clearing this, its
    // button would not be there to click.
    engine::PlayerPrefs::DeleteAll();
    FillUpTo(0, "3");
    SetInt("OnboardingLastCompletedIndex", c.lastStep);
    // A new capture in each pass keeps ads of earlier cases out of the count.
    TraceCapture trace;
    Enter(c.cohorts);
    StepSeconds(0.5f);
    ASSERT_TRUE(engine::UI::Click(std::string(StatueButtons) + "3"));
    // The two waits bracket the generator's start one second after placing: still off at 0.9 s, on
    // at 1.1 s.
    StepSeconds(0.9f);
    EXPECT_FALSE(Place(0)->CoinsGenerator()->gameObject().activeSelf());
    StepSeconds(0.2f);
    EXPECT_TRUE(Place(0)->CoinsGenerator()->gameObject().activeSelf());
    int shown = 0;
    for (const auto& event : trace.Events("ads"))
      if (event["op"] == "ShowInterstitial") ++shown;
    EXPECT_EQ(shown, c.interstitials) << c.lastStep << " " << c.cohorts;
  }
}

TEST_F(ExpoPlaces, ANewStatuePopsUpButAStoredOneStandsAtOnceOnTheNextVisit) {
  FillUpTo(0, "4");
  Enter();
  StepSeconds(1.0f);
  ASSERT_TRUE(engine::UI::Click(std::string(StatueButtons) + "4"));
  engine::Transform* holder = Place(0)->transform().Find("View/SculptureView/Holder");
  ASSERT_NE(holder, nullptr);
  // Read right after the click, while the pop-up has barely begun; stepping time first would let
  // the statue grow past this limit.
  EXPECT_LT(holder->localScale().x, 0.5f);
  EXPECT_EQ(engine::PlayerPrefs::GetInt("ExpoSculptureSettingsIndexForPlace_0"), 4);

  // The second Enter builds the hall again from the stored keys, so the holder has to be looked up
  // anew.
  Enter();
  Step();
  holder = Place(0)->transform().Find("View/SculptureView/Holder");
  ASSERT_NE(holder, nullptr);
  // Only one frame has passed, too short for a pop-up, so full size means that the stored statue
  // skipped it.
  EXPECT_FLOAT_EQ(holder->localScale().x, 1.0f);
  EXPECT_GT(holder->childCount(), 0);
  auto* burst = Place(0)->transform().Find("View/SculptureView/NewStateParticle")->gameObject().GetComponent<engine::ParticleSystem>();
  EXPECT_FALSE(burst->isPlaying());
  EXPECT_TRUE(LookShown(0, "FinalView"));
  EXPECT_TRUE(Place(0)->CoinsGenerator()->gameObject().activeSelf());
  // The placed statue's button no longer shows.
  engine::GameObject* button = engine::UI::Find(std::string(StatueButtons) + "4");
  // The button may be absent or merely inactive; both count as not shown.
  EXPECT_TRUE(!button || !button->activeInHierarchy());
}

TEST_F(ExpoPlaces, AStatueWithoutAFreePlaceSaysSoAndStays) {
  FillUpTo(0, "5");
  // FillUpTo leaves place 0 bought, and it would take the statue. Putting it back on sale leaves
  // no free place at all.
  SetPlace(0, SculptureHolderState::CanBeBought);
  Enter();
  StepSeconds(1.0f);
  ASSERT_TRUE(engine::UI::Click(std::string(StatueButtons) + "5"));
  EXPECT_EQ(spire::WrongActionMessage::Instance()->Message(), "No free place for a statue");
  EXPECT_FALSE(spire::ExpoStatueButton::IsButtonUsed(5));
  EXPECT_TRUE(engine::UI::Find(std::string(StatueButtons) + "5")->activeInHierarchy());
}

TEST_F(ExpoPlaces, ABoughtGateIsGoneOnTheNextVisitAndABuyableOneShowsItsPrice) {
  SetInt("ExpoGateState_0", static_cast<int>(ExpoGateState::CanBeBought));
  SetInt("ExpoGateState_1", static_cast<int>(ExpoGateState::CanBeBought));
  SetCoins(800);
  Enter();
  StepSeconds(0.5f);
  ASSERT_NE(Gate(1), nullptr);
  EXPECT_TRUE(Shows(Gate(1), "UnlockArea"));
  EXPECT_FALSE(Shows(Gate(1), "LockArea"));
  // Short of gate 1's price, gate 0's is paid.
  ASSERT_TRUE(TapWorld(Gate(0)->transform().position() + engine::Vector3{0, 2.0f, 0}));
  EXPECT_EQ(Gate(0)->State(), ExpoGateState::Purchased);
  // Gate 0 costs 500: 800 − 500 = 300.
  EXPECT_FLOAT_EQ(engine::PlayerPrefs::GetFloat("Coins"), 300.0f);
  // Leaves time for the gate to disappear and the camera to move on to the next area.
  StepSeconds(4.0f);
  EXPECT_EQ(Gate(0), nullptr);
  EXPECT_EQ(spire::CameraSwitch::LastLockedIndex(), 1);
  EXPECT_EQ(spire::CameraSwitch::Instance()->Index(), 1);

  Enter();
  Step();
  EXPECT_EQ(Gate(0), nullptr);
  ASSERT_NE(Gate(1), nullptr);
  EXPECT_TRUE(Shows(Gate(1), "UnlockArea"));
  // A new visit starts at the first area even though the second is open, so the test has to go
  // there by the button before it can tap gate 1.
  EXPECT_EQ(spire::CameraSwitch::Instance()->Index(), 0);
  ASSERT_TRUE(engine::UI::Click("ExpoCanvas/NextArea"));
  StepSeconds(1.2f);
  EXPECT_EQ(spire::CameraSwitch::Instance()->Index(), 1);
  ASSERT_TRUE(TapWorld(Gate(1)->transform().position() + engine::Vector3{0, 2.0f, 0}));
  // The 300 coins left from gate 0 are too few, so the tap changes no state and only brings the
  // message.
  EXPECT_EQ(Gate(1)->State(), ExpoGateState::CanBeBought);
  EXPECT_EQ(spire::WrongActionMessage::Instance()->Message(), "Not enough coins");
}

}  // namespace
