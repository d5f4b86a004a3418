/*
 * Checks the stored coin balance, the number shown for it and the two ways coins reach it. The
 * fixture builds a canvas with one counter, and the wallet is created on top of a balance written
 * to the preferences first. Interface coins are announced to the wallet and then collected, while
 * scene coins are taken by a knife and also raise the level total. In both cases the balance
 * changes only when the flight ends, so the tests step time between collecting and checking.
 */
#include <gtest/gtest.h>

#include "foundation/ab_testing.h"
#include "opponents_and_results/wallet/bonus_coins_generator.h"
#include "opponents_and_results/wallet/coins_chunk_animated.h"
#include "opponents_and_results/wallet/collectable_hud_controller_2d.h"
#include "opponents_and_results/wallet/collectible_hud_collector.h"
#include "opponents_and_results/gauge/gauge_panel.h"
#include "opponents_and_results/wallet/score_group_ui_controller.h"
#include "opponents_and_results/wallet/score_ui_controller.h"
#include "platform/core/random.h"
#include "platform/physics/collider.h"
#include "platform/prefs/player_prefs.h"
#include "platform/scene/game_object.h"
#include "platform/scene/transform.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "race/knives/knife.h"
#include "race/knives/knives.h"
#include "race/lane/zone.h"
#include "support/headless_scene.h"
#include "support/lane_fixture.h"
#include "support/trace_capture.h"

namespace {

using engine::GameObject;
using engine::PlayerPrefs;
using spire::ScoreGroupUIController;

// Holds the canvas, its text and the current wallet. They are scene objects, so the pointers are
// good only while the scene lives.
class WalletScene : public testing_support::LaneScene {
 protected:
  void SetUp() override {
    LaneScene::SetUp();
    engine::Random::InitState(3);
    // This total is static, so coins from an earlier test would otherwise be counted here.
    spire::GaugePanel::CoinsCount = 0.0f;
    GameObject* canvas = GameObject::Create("HUDCanvas");
    canvas->AddComponent<engine::RectTransform>();
    canvas->AddComponent<engine::Canvas>();
    // The counter is made first and so is child 0 of the canvas, which is where MakeWallet looks
    // for it. Coins added later come after it and do not shift it.
    GameObject* counter = GameObject::Create("Coins", &canvas->transform());
    counter->AddComponent<engine::RectTransform>();
    text = counter->AddComponent<engine::Text>();
    auto* score = counter->AddComponent<spire::ScoreUIController>();
    score->Configure(spire::ScoreType::Coin, &counter->transform(), text);
    canvasRoot = canvas;
  }

  // The balance is stored before the component exists, so the wallet starts from it, and the step
  // gives it a frame before the test reads the text.
  ScoreGroupUIController* MakeWallet(float balance) {
    PlayerPrefs::SetFloat(ScoreGroupUIController::CoinsKey, balance);
    wallet = GameObject::Create("Wallet")->AddComponent<ScoreGroupUIController>();
    wallet->SetScoreUIControllers(
        {canvasRoot->transform().GetChild(0)->gameObject().GetComponent<spire::ScoreUIController>()});
    Step();
    return wallet;
  }

  spire::CollectableHUDController2D* UiCoin(float value) {
    GameObject* obj = GameObject::Create("Coin", &canvasRoot->transform());
    obj->AddComponent<engine::RectTransform>()->anchoredPosition = {300, 300};
    auto* coin = obj->AddComponent<spire::CollectableHUDController2D>();
    coin->CoinValue = value;
    return coin;
  }

  // There is no collider here, so nothing can touch this coin by itself; a test calls
  // OnTriggerEnter directly.
  static spire::CollectibleHUDCollector* SceneCoin(engine::Transform* parent) {
    GameObject* obj = GameObject::Create("SceneCoin", parent);
    GameObject::Create("Spin", &obj->transform());
    GameObject::Create(spire::CollectibleHUDCollector::FeverTrailName, &obj->transform());
    return obj->AddComponent<spire::CollectibleHUDCollector>();
  }

  GameObject* canvasRoot = nullptr;
  engine::Text* text = nullptr;
  ScoreGroupUIController* wallet = nullptr;
};

TEST_F(WalletScene, ShowsTheBalanceRoundedHalfToEven) {
  struct Case {
    float balance;
    int shown;
  };
  // The two halves go to the even neighbour, 2.5 to 2 and 3.5 to 4. Rounding halves upwards would
  // show 3 for the first.
  for (const Case& c : {Case{2.5f, 2}, Case{3.5f, 4}, Case{99.6f, 100}, Case{0.0f, 0}}) {
    SCOPED_TRACE(c.balance);
    MakeWallet(c.balance);
    EXPECT_EQ(wallet->GetCoinAmount(), c.shown);
    EXPECT_EQ(text->text, std::to_string(c.shown));
    // The old wallet is gone before the next case creates its own, so two never share the counter.
    GameObject::Destroy(&wallet->gameObject());
    Step();
  }
}

TEST_F(WalletScene, PaysOnlyWhatTheFloatBalanceCovers) {
  MakeWallet(99.6f);
  // The counter shows 100, but 99.6 does not cover a price of 100. The refusal leaves the balance
  // untouched.
  EXPECT_FALSE(wallet->UseCoins(100));
  EXPECT_FLOAT_EQ(ScoreGroupUIController::Balance(), 99.6f);
  EXPECT_TRUE(wallet->UseCoins(99));
  EXPECT_NEAR(ScoreGroupUIController::Balance(), 0.6f, 1e-4f);
  // The remaining 0.6 is rounded for display, so the text says 1 although a price of 1 could not
  // be paid.
  EXPECT_EQ(text->text, "1");
  wallet->AddCoins(2.0f);
  EXPECT_NEAR(ScoreGroupUIController::Balance(), 2.6f, 1e-4f);
}

TEST_F(WalletScene, FlyingCoinsAreCreditedOnArrivalAndSavedOnce) {
  MakeWallet(0.0f);
  // The capture starts after the wallet is made, so saves during its creation are not counted.
  testing_support::TraceCapture trace;
  std::vector<spire::CollectableHUDController2D*> coins;
  for (int i = 0; i < 10; ++i) coins.push_back(UiCoin(1.4f));
  for (auto* coin : coins) {
    // The wallet is told about a coin before it takes off, which makes it count as pending for the
    // whole flight.
    wallet->WaitForCoin(coin);
    coin->Collect();
    coin->Collect();  // a second collect is ignored
  }
  EXPECT_EQ(wallet->WaitForCoinsCount(), 10);
  // All ten are in flight and nothing has been credited yet.
  EXPECT_FLOAT_EQ(ScoreGroupUIController::Balance(), 0.0f);
  StepSeconds(0.6f);
  // Ten coins of 1.4 make 14. Had the second Collect counted, it would be 28; had each coin been
  // rounded on arrival, 10.
  EXPECT_NEAR(ScoreGroupUIController::Balance(), 14.0f, 1e-4f);
  EXPECT_EQ(wallet->WaitForCoinsCount(), 0);
  EXPECT_EQ(text->text, "14");
  // Ten arrivals lead to a single save, not one each.
  EXPECT_EQ(trace.Events("prefs.save").size(), 1u);
}

TEST_F(WalletScene, AKnifeThroughASceneCoinCollectsItForTheLevel) {
  MakeWallet(0.0f);
  testing_support::Lane lane = BuildLane();
  spire::CollectibleHUDCollector* coin = SceneCoin(nullptr);
  coin->CoinValue = 2.0f;
  Step();
  coin->OnTriggerEnter(lane.knives->Current()->GetComponentInChildren<engine::Collider>());
  // The second contact must add nothing: the level total stays at 2 and does not become 4.
  coin->OnTriggerEnter(lane.knives->Current()->GetComponentInChildren<engine::Collider>());
  EXPECT_TRUE(coin->IsCollected());
  EXPECT_FLOAT_EQ(spire::GaugePanel::CoinsCount, 2.0f);
  // The level total rises at the moment of contact, but the wallet is paid only after the coin's
  // flight.
  StepSeconds(0.6f);
  EXPECT_FLOAT_EQ(ScoreGroupUIController::Balance(), 2.0f);
}

}  // namespace
