// The knife collection and preview screens as the game builds them, and the stored skin list.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "meta/knives/knife_image_view_controller.h"
#include "meta/knives/knife_panel_auto_scroll_to_selected.h"
#include "meta/knives/knife_skin_infos_provider.h"
#include "meta/knives/knife_skin_selection_manager.h"
#include "meta/knives/knives_helper.h"
#include "meta/knives/selected_preview_knife_initializer.h"
#include "platform/core/settings.h"
#include "platform/input/input.h"
#include "platform/prefs/player_prefs.h"
#include "platform/render/renderer.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/ui.h"
#include "port/ads/ad_manager.h"
#include "scenes/knife_collection_scene.h"
#include "scenes/knife_preview_scene.h"
#include "support/headless_scene.h"
#include "templates/knife_models.h"

namespace {

using engine::PlayerPrefs;
using spire::KnifeImageViewController;
using spire::KnifeSkinSelectionManager;

// Runs the real collection and preview scenes without a display. Tests store the knife count and
// skins first and then open a scene, which builds its cards from them.
class KnifeCollection : public testing_support::HeadlessScene {
 protected:
  void SetUp() override {
    HeadlessScene::SetUp();
    PlayerPrefs::DeleteAll();
    engine::Settings::Reset();
    // Keeps rewarded videos shorter than the half second that Watch() steps.
    engine::Settings::Override("/port/videoSeconds", 0.2);
    spire::AdManager::Instance().Reset();
    engine::Input::Install();
    // The renderer is not taken down in TearDown, so it may still be there from an earlier test.
    if (!engine::Renderer::isInstalled()) engine::Renderer::Install({});
    engine::UI::Install();
    // LoadScene finds a scene by its build index, so both scenes must be registered before Open().
    engine::SceneManager::Register(spire::KnifeCollectionScene::BuildIndex, "KnivesCollection",
                                   spire::KnifeCollectionScene::Build);
    engine::SceneManager::Register(spire::KnifePreviewScene::BuildIndex, "KnifePreview",
                                   spire::KnifePreviewScene::Build);
  }
  void TearDown() override {
    // The base goes down first, while the UI, settings and input are still in place.
    HeadlessScene::TearDown();
    engine::UI::Uninstall();
    engine::Settings::Reset();
    PlayerPrefs::DeleteAll();
    engine::Input::Reset();
    // This index is static and outlives the scene; left alone, it would carry the knife picked in
    // one test into the next.
    spire::SelectedPreviewKnifeInitializer::KnifeIndex = 0;
  }

  void Open(int scene) {
    engine::SceneManager::LoadScene(scene);
    // Gives the load two frames to finish before a test looks for cards.
    Step(2);
  }
  // Null when the card is missing, which also tells a test that the collection is not the open
  // scene.
  static KnifeImageViewController* Card(int id) {
    engine::GameObject* card = engine::UI::Find("KnivesCanvas/Scroll/Content/Card" + std::to_string(id));
    return card ? card->GetComponent<KnifeImageViewController>() : nullptr;
  }
  // A missing object counts as not shown, so a wrong path also passes an EXPECT_FALSE; check paths
  // when the scene's layout changes.
  static bool Shown(const std::string& path) {
    engine::GameObject* obj = engine::UI::Find(path);
    return obj && obj->activeInHierarchy();
  }
  static std::string CardPath(int id, const std::string& rest) {
    return "KnivesCanvas/Scroll/Content/Card" + std::to_string(id) + "/" + rest;
  }
  // A finger's tap at the element's centre (cards are no buttons: their own handler takes the tap).
  void Tap(const std::string& path) {
    engine::GameObject* obj = engine::UI::Find(path);
    // A failed ASSERT leaves only this helper; the calling test goes on.
    ASSERT_NE(obj, nullptr) << path;
    const engine::Vector2 at = obj->GetComponent<engine::RectTransform>()->screenRect().center();
    // Press and release come on separate frames, so that the input handling sees both.
    engine::Input::FeedPointerButton(0, true, at);
    Step();
    engine::Input::FeedPointerButton(0, false, at);
    Step();
  }
  // Clicks through a rewarded video that plays to its end.
  void Watch(const std::string& path) {
    ASSERT_TRUE(engine::UI::Click(path)) << path;
    StepSeconds(0.5f);
  }
};

TEST_F(KnifeCollection, FreshPlayerOwnsTheFirstKnifeWithItsSkinSelected) {
  Open(spire::KnifeCollectionScene::BuildIndex);
  ASSERT_NE(Card(0), nullptr);
  EXPECT_TRUE(Card(0)->Unlocked());
  EXPECT_TRUE(Card(0)->IsPurchased());
  EXPECT_TRUE(Card(0)->IsSelected());
  EXPECT_TRUE(Shown(CardPath(0, "Selected")));
  EXPECT_FALSE(Shown(CardPath(0, "Buttons")));
  // Starts at 1 because a new player owns knife 0; the rest must show nothing but the lock.
  for (int id = 1; id < spire::KnivesHelper::MaxKnivesCount; ++id) {
    SCOPED_TRACE(id);
    ASSERT_NE(Card(id), nullptr) << "the grid covers all 13 knives";
    EXPECT_FALSE(Card(id)->Unlocked());
    EXPECT_TRUE(Shown(CardPath(id, "Lock")));
    EXPECT_FALSE(Shown(CardPath(id, "Picture")));
    EXPECT_FALSE(Shown(CardPath(id, "Buttons")));
  }
}

TEST_F(KnifeCollection, AnUnlockedKnifeStaysUnseenUntilTheCollectionOpens) {
  EXPECT_FALSE(spire::KnivesHelper::HasUnseenKnife());
  spire::KnivesHelper::OpenNextKnife();
  // A new player starts with one knife, so opening the next makes two.
  EXPECT_EQ(spire::KnivesHelper::Count(), 2);
  EXPECT_TRUE(spire::KnivesHelper::HasUnseenKnife());
  Open(spire::KnifeCollectionScene::BuildIndex);
  EXPECT_FALSE(spire::KnivesHelper::HasUnseenKnife());
  EXPECT_TRUE(Card(1)->Unlocked());
  EXPECT_TRUE(Shown(CardPath(1, "Picture")));
  // Unlocking a knife does not buy its skin: the card offers the video, not the use button.
  EXPECT_TRUE(Shown(CardPath(1, "Buttons/WatchButton")));
  EXPECT_FALSE(Shown(CardPath(1, "Buttons/UseButton")));
}

TEST_F(KnifeCollection, BuyingSkinThreeStoresItsListAndMovesTheSelection) {
  // The count unlocks knives from 0 up, so 4 makes card 3 the last unlocked one.
  PlayerPrefs::SetInt(spire::KnivesHelper::KnivesCountKey, 4);
  Open(spire::KnifeCollectionScene::BuildIndex);
  Watch(CardPath(3, "Buttons/WatchButton"));
  // The stored text is compared as a whole, so a change in how the list is written fails here.
  EXPECT_EQ(PlayerPrefs::GetString(KnifeSkinSelectionManager::PurchasedSkinsKey), "AQAAAAADAAAA");
  EXPECT_EQ(PlayerPrefs::GetInt(KnifeSkinSelectionManager::SelectedSkinKey), 3);
  EXPECT_TRUE(Card(3)->IsPurchased());
  EXPECT_TRUE(Card(3)->IsSelected());
  EXPECT_FALSE(Card(0)->IsSelected()) << "card 0 unselects itself through the event";
  EXPECT_TRUE(Shown(CardPath(0, "Buttons/UseButton")));
  EXPECT_FALSE(Shown(CardPath(0, "Selected")));

  // Using skin 0 again moves the selected state back; nothing more is bought.
  ASSERT_TRUE(engine::UI::Click(CardPath(0, "Buttons/UseButton")));
  EXPECT_TRUE(Card(0)->IsSelected());
  EXPECT_FALSE(Card(3)->IsSelected());
  EXPECT_EQ(PlayerPrefs::GetString(KnifeSkinSelectionManager::PurchasedSkinsKey), "AQAAAAADAAAA");
}

TEST_F(KnifeCollection, AVideoNotWatchedToTheEndBuysNothing) {
  engine::Settings::Override("/port/videoResult", "Failed");
  PlayerPrefs::SetInt(spire::KnivesHelper::KnivesCountKey, 4);
  Open(spire::KnifeCollectionScene::BuildIndex);
  Watch(CardPath(2, "Buttons/WatchButton"));
  // No key at all: the first skin counts as owned without being stored, and a failed video writes
  // nothing.
  EXPECT_FALSE(PlayerPrefs::HasKey(KnifeSkinSelectionManager::PurchasedSkinsKey));
  EXPECT_FALSE(Card(2)->IsPurchased());
  EXPECT_TRUE(Card(0)->IsSelected());
}

TEST_F(KnifeCollection, SkinsOnOfferHideWhileThePortCannotPlayTheirVideo) {
  engine::Settings::Override("/port/ready/skin_mfzs", false);
  PlayerPrefs::SetInt(spire::KnivesHelper::KnivesCountKey, 3);
  // Together with the count of 3 this gives four kinds of card: 0 selected, 1 unlocked but not
  // bought, 2 bought and 3 locked.
  const int bought[] = {0, 2};
  PlayerPrefs::SetIntArray(KnifeSkinSelectionManager::PurchasedSkinsKey, bought);
  Open(spire::KnifeCollectionScene::BuildIndex);
  EXPECT_FALSE(Shown(CardPath(1, "Picture"))) << "an unlocked skin on offer";
  EXPECT_FALSE(Shown(CardPath(1, "Buttons")));
  EXPECT_TRUE(Shown(CardPath(2, "Buttons/UseButton"))) << "a bought skin stays usable";
  EXPECT_TRUE(Shown(CardPath(0, "Selected")));
  EXPECT_TRUE(Shown(CardPath(3, "Lock"))) << "locked cards keep their look";
}

TEST_F(KnifeCollection, AMalformedSkinListReadsEmpty) {
  struct Case {
    const char* name;
    const char* stored;
  };
  for (const Case& c : {Case{"length not 1 + 4n", "AQAAAA=="}, Case{"type code 2", "AgAAAAA="},
                        Case{"not Base64", "*not base64*"}, Case{"empty text", ""}}) {
    SCOPED_TRACE(c.name);
    // The selection manager outlives scene loads, so without the reset it would keep the list read
    // in the pass before.
    Reset();
    PlayerPrefs::DeleteAll();
    PlayerPrefs::SetInt(spire::KnivesHelper::KnivesCountKey, 2);
    PlayerPrefs::SetString(KnifeSkinSelectionManager::PurchasedSkinsKey, c.stored);
    Open(spire::KnifeCollectionScene::BuildIndex);
    KnifeSkinSelectionManager* selection = KnifeSkinSelectionManager::Instance();
    ASSERT_NE(selection, nullptr);
    EXPECT_TRUE(selection->PurchasedSkins().empty());
    // A missing key gives the first skin, as for a new player, but a key with unreadable text
    // gives an empty list. Even the empty text counts as stored.
    EXPECT_FALSE(selection->IsSkinPurchased(0)) << "not even the default skin";
    // The selection has its own key and does not depend on the purchased list.
    EXPECT_TRUE(Card(0)->IsSelected()) << "the selected skin is still used";
    EXPECT_FALSE(Card(1)->IsPurchased());
  }
}

TEST_F(KnifeCollection, TheGridScrollsToTheSelectedKnifesRow) {
  struct Case {
    int selected;
    float position;
  };
  // 3 columns, 5 rows: skin 7 is on row 2, (5 − 1 − 2) / 4.
  for (const Case& c : {Case{7, 0.5f}, Case{0, 1.0f}, Case{12, 0.0f}, Case{5, 0.75f}}) {
    // Position 1 is the top and 0 the bottom. Skin 0 is on row 0, 4 / 4 = 1; skin 5 on row 1, 3 /
    // 4 = 0.75; skin 12 on row 4, 0 / 4 = 0.
    SCOPED_TRACE(c.selected);
    Reset();
    PlayerPrefs::DeleteAll();
    PlayerPrefs::SetInt(spire::KnivesHelper::KnivesCountKey, 13);
    PlayerPrefs::SetInt(KnifeSkinSelectionManager::SelectedSkinKey, c.selected);
    Open(spire::KnifeCollectionScene::BuildIndex);
    auto* scroll = engine::UI::Find("KnivesCanvas/Scroll")->GetComponent<engine::ScrollRect>();
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), c.position);
  }
  // With a single row, rows − 1 is 0 and cannot be the divisor, so the answer is fixed at the top.
  EXPECT_FLOAT_EQ(spire::KnifePanelAutoScrollToSelected::VerticalPosition({4, 1}, 3), 1.0f) << "one row";
}

TEST_F(KnifeCollection, ACardOpensThePreviewOfItsKnifeWhichBuysAndUsesItToo) {
  // Unlocks knives 0 to 5, which makes card 5 open to a tap and card 8 locked.
  PlayerPrefs::SetInt(spire::KnivesHelper::KnivesCountKey, 6);
  Open(spire::KnifeCollectionScene::BuildIndex);
  // A tap on a locked card does nothing.
  Tap(CardPath(8, "Lock"));
  // As many frames as the tap on card 5 gets below, so a scene change would have shown by now.
  Step(3);
  EXPECT_NE(Card(8), nullptr) << "still on the collection";

  Tap(CardPath(5, "Picture"));
  Step(3);
  ASSERT_NE(engine::UI::Find("PreviewCanvas/BackButton"), nullptr);
  auto* initializer = engine::FindObjectOfType<spire::SelectedPreviewKnifeInitializer>();
  ASSERT_NE(initializer, nullptr);
  ASSERT_NE(initializer->Knife(), nullptr);
  EXPECT_EQ(initializer->Knife()->name(), spire::KnifeModels::Loaded()[5].name);
  // A drag across the screen turns the knife.
  const engine::Quaternion before = initializer->Knife()->transform().rotation();
  engine::Input::FeedPointerButton(0, true, {100, 500});
  Step();
  // The finger moves 220 pixels to the right in several frames, as a drag arrives from a real
  // screen, with its height unchanged.
  for (float x : {160.0f, 240.0f, 320.0f}) {
    engine::Input::FeedPointerMove({x, 500});
    Step();
  }
  engine::Input::FeedPointerButton(0, false, {320, 500});
  Step();
  // The absolute value is needed because q and −q are the same rotation. A dot product of 1 means
  // no turn; below 0.99 means more than about 16 degrees.
  EXPECT_LT(std::abs(engine::Quaternion::Dot(before, initializer->Knife()->transform().rotation())), 0.99f);
  EXPECT_TRUE(Shown("PreviewCanvas/Buttons/WatchButton"));
  EXPECT_FALSE(Shown("PreviewCanvas/Selected"));

  Watch("PreviewCanvas/Buttons/WatchButton");
  EXPECT_TRUE(KnifeSkinSelectionManager::Instance()->IsSkinPurchased(5));
  EXPECT_EQ(KnifeSkinSelectionManager::Instance()->SelectedSkinIndex(), 5);
  EXPECT_TRUE(Shown("PreviewCanvas/Selected"));
  EXPECT_FALSE(Shown("PreviewCanvas/Buttons"));

  ASSERT_TRUE(engine::UI::Click("PreviewCanvas/BackButton"));
  Step(2);
  ASSERT_NE(Card(5), nullptr);
  // The collection was built anew, so the purchase made in the preview must have reached the
  // shared selection.
  EXPECT_TRUE(Card(5)->IsSelected());
  EXPECT_FALSE(Card(0)->IsSelected());
}

TEST_F(KnifeCollection, OnlyOneCopyOfEachSkinManagerSurvivesReloads) {
  // Three loads in a row give each scene the chance to add a second copy of the managers.
  Open(spire::KnifeCollectionScene::BuildIndex);
  Open(spire::KnifePreviewScene::BuildIndex);
  Open(spire::KnifeCollectionScene::BuildIndex);
  EXPECT_EQ(engine::FindObjectsOfType<KnifeSkinSelectionManager>().size(), 1u);
  EXPECT_EQ(engine::FindObjectsOfType<spire::KnifeSkinInfosProvider>().size(), 1u);
  EXPECT_EQ(spire::KnifeSkinInfosProvider::Instance()->skinInfos.size(), 13u);
}

}  // namespace
