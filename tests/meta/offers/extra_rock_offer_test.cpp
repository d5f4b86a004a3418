// The workshop's extra-rock offer: its message and video button in the new rewarded-video cohorts, the
// next statue's rock for a watched video, and nothing outside the cohorts.
#include <gtest/gtest.h>

#include <vector>

#include "foundation/ab_cohort.h"
#include "meta/offers/extra_rock_by_rv_ui_controller.h"
#include "meta/offers/extra_rock_creator.h"
#include "meta/workshop/statues_helper.h"
#include "platform/ui/text.h"
#include "scenes/offer_interface.h"
#include "meta/boosts/meta_ui_scene.h"

namespace testing_support {
namespace {

using spire::ABCohort;
using spire::StatuesHelper;

// Registers a small scene holding just the offer, launches it with a chosen cohort and saved
// statues, and checks the message, the button and the rock indices that get stored. The fixture
// hands over the scene's builder, which also listens for added rocks. Those land in a list that
// outlives the scene, so it has to be emptied before each case.
constexpr int WorkshopScene = 3;
constexpr const char* Button = "MetaCanvas/NoRock/ExtraRockButton";
constexpr const char* Message = "MetaCanvas/NoRock/Message/Label";

// BuildNoRockScene is a free function without access to the fixture, so its listener writes here.
std::vector<int> added;

void BuildNoRockScene(engine::Scene&) {
  engine::InstantiateScope scope;
  spire::ExtraRockCreator* creator = spire::OfferInterface::BuildExtraRockOffer(CreateMetaCanvas());
  creator->RockAddedEvent.Subscribe(creator, [](int index) { added.push_back(index); });
}

class ExtraRockOffer : public MetaUIScene {
 protected:
  ExtraRockOffer() {
    added.clear();
    registerScenes = [] { engine::SceneManager::Register(WorkshopScene, "Workshop", BuildNoRockScene); };
  }
  static std::string MessageText() { return engine::UI::Find(Message)->GetComponent<engine::Text>()->text; }
};

TEST_F(ExtraRockOffer, WatchedVideoAddsTheNextStatuesRock) {
  for (ABCohort cohort : {ABCohort::NewRVs, ABCohort::NewRVsAnd2Rocks}) {
    SCOPED_TRACE(static_cast<int>(cohort));
    // Without clearing both, rocks 2 and 3 from the first cohort would still be there in the
    // second pass.
    engine::PlayerPrefs::DeleteAll();
    added.clear();
    engine::PlayerPrefs::SetString(StatuesHelper::ReadyStatuesIndecesKey, "0,1");
    Launch(static_cast<int>(cohort), WorkshopScene);
    EXPECT_EQ(MessageText(), "Win tournament  to unlock next sculpture\n OR");
    ASSERT_TRUE(WatchVideo(Button));
    EXPECT_EQ(StatuesHelper::RawSculpturesIndeces(), std::vector<int>{2});
    EXPECT_EQ(added, std::vector<int>{2});
    ASSERT_TRUE(WatchVideo(Button));
    // Statues 0 and 1 are ready and 2 already has its rock, so the second video gives 3.
    EXPECT_EQ(StatuesHelper::RawSculpturesIndeces(), (std::vector<int>{2, 3}));
  }
}

TEST_F(ExtraRockOffer, OutsideTheCohortsTheButtonIsHiddenAndNoRockIsAdded) {
  // The scene is built the same way for cohort value 0, so the offer itself has to hide the button
  // and drop the "OR".
  Launch(0, WorkshopScene);
  EXPECT_FALSE(Shown(Button));
  EXPECT_EQ(MessageText(), "Win tournament to unlock next sculpture");
  EXPECT_TRUE(StatuesHelper::RawSculpturesIndeces().empty());
}

}  // namespace
}  // namespace testing_support
