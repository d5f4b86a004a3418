// When the autoplayer throws: the ball must be clear of the knife in hand, except on a bonus lane, where
// a knife does the ball no harm, while an obstacle in the way is waited out there even in fever.
#include <gtest/gtest.h>

#include "platform/physics/rigidbody.h"
#include "platform/scene/game_object.h"
#include "platform/scene/transform.h"
#include "race/ball/ball.h"
#include "race/autoplay/race_autoplayer.h"
#include "race/lane/zone.h"
#include "support/lane_fixture.h"
#include "templates/hazard_description.h"

namespace {

using testing_support::LaneOptions;

// The lane's knife in hand (the second of the lane) waits at this height.
constexpr float InHandHeight = 2.5f;

class AutoplayerThrow : public testing_support::LaneScene {};

TEST_F(AutoplayerThrow, BallClearanceCountsOffBonusLanesAndObstaclesCountOnThem) {
  struct Case {
    const char* name;
    bool bonus;
    float ballHeight;
    bool obstacle;
    bool safe;
  };
  const Case cases[] = {
      {"ball level with the knife", false, InHandHeight, false, false},
      {"ball well above", false, 8.0f, false, true},
      {"bonus lane, ball level with the knife", true, InHandHeight, false, true},
      {"bonus lane, obstacle in the way", true, 8.0f, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LaneOptions options;
    options.isBonus = c.bonus;
    if (c.obstacle) {
      spire::ObstacleDescription slider;  // resting in the knife's path
      slider.height = InHandHeight;
      slider.start = slider.end = {0.0f, 0.0f, -1.9f};
      slider.animationDuration = slider.pauseDuration = 5.0f;
      options.obstacles = {slider};
    }
    testing_support::Lane lane = BuildLane(options);
    Step(2);
    lane.ball->Body()->SetIsKinematic(true);
    lane.ball->transform().SetPosition({0.0f, c.ballHeight, -1.4f});
    if (c.bonus) {
      ASSERT_TRUE(lane.zone->InFeverMode()) << "a bonus lane's ball is in fever from its start";
    }
    EXPECT_EQ(spire::RaceAutoplayer::IsSafeToThrow(lane.zone), c.safe);
    engine::GameObject::Destroy(&lane.zone->gameObject());
    Step();
  }
}

}  // namespace
