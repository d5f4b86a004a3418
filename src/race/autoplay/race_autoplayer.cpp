#include "race/autoplay/race_autoplayer.h"

#include <string_view>

#include "opponents_and_results/end_game/end_game_chest_rv_panel.h"
#include "opponents_and_results/end_game/end_game_rotator_segment_v3.h"
#include "opponents_and_results/end_game/end_game_zone.h"
#include "opponents_and_results/end_game/end_game_zone_v2.h"
#include "opponents_and_results/end_game/end_game_zone_v3.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/input/input.h"
#include "platform/physics/rigidbody.h"
#include "platform/scene/game_object.h"
#include "platform/scene/time.h"
#include "platform/sdk/rewarded_video_overlay.h"
#include "platform/ui/ui.h"
#include "race/autoplay/meta_autoplayer.h"
#include "race/ball/ball.h"
#include "race/control/control.h"
#include "race/flow/game_manager.h"
#include "race/knives/knife.h"
#include "race/knives/knives.h"
#include "race/finish/finish.h"
#include "race/finish/level_complete_detector.h"
#include "race/flow/level_environment.h"
#include "race/flow/level_manager.h"
#include "race/hold/hold_progress_bar_handler.h"
#include "race/lane/zone.h"

namespace spire {

bool RaceAutoplayer::IsSafeToThrow(Zone* yourZone) {
  if (!yourZone || yourZone->KnivesUndoIsInProcess()) return false;
  Knives* knives = yourZone->GetKnives();
  Knife* knife = knives ? knives->Current() : nullptr;
  if (!knife) return false;
  // Hazards in the way are waited out unless fever lets the knife through, which it never does past an
  // obstacle on a bonus lane.
  const bool inFever = yourZone->InFeverMode();
  if ((!inFever || yourZone->IsBonus()) && knife->IsInFrontOfObstacle(yourZone->GetObstacles())) return false;
  if (!inFever && knife->IsInFrontOfDangerousAreaObstacle()) return false;
  // A bonus lane's ball takes no harm from a knife, and its knife in hand rises past the ball by itself.
  if (yourZone->IsBonus()) return true;
  Ball* ball = yourZone->GetBall();
  if (!ball || ball->IsDamaged()) return false;
  // A tutorial ball hidden until the first knives stand is not in the way.
  if (!ball->gameObject().activeInHierarchy()) return true;
  float velocity = ball->Body() ? ball->Body()->velocity().y : 0.0f;
  float now = ball->transform().position().y;
  float soon = now + velocity * LookAhead;
  float knifeHeight = knife->transform().position().y;
  return now - knifeHeight > SafeClearance && soon - knifeHeight > SafeClearance;
}

bool RaceAutoplayer::AimsAtPayingTarget(Zone* yourZone) {
  Knives* knives = yourZone ? yourZone->GetKnives() : nullptr;
  Knife* knife = knives ? knives->Current() : nullptr;
  if (!knife) return false;
  engine::RaycastHit hit;
  const engine::Transform& t = knife->transform();
  if (!engine::Physics::Raycast(t.position(), t.forward(), &hit, engine::Physics::Infinity, Control::AimingLayerMask) ||
      !hit.collider)
    return false;
  engine::GameObject& target = hit.collider->gameObject();
  if (target.layer() == Control::EndGameV2ObstacleLayer) return false;
  EndGameRotatorSegmentV3* segment = target.GetComponentInParent<EndGameRotatorSegmentV3>();
  return !segment || segment->Type() != EndGameRotatorSegmentTypeV3::Obstacle;
}

void RaceAutoplayer::Press(bool down) {
  if (down == _pressed) return;
  _pressed = down;
  engine::Vector2 position(engine::Screen::width * PressX, engine::Screen::height * PressY);
  engine::Input::FeedPointerButton(0, down, position);
}

const char* RaceAutoplayer::ResultButton() const {
  // A video on screen is watched to its end.
  if (engine::UI::Find(engine::RewardedVideoOverlay::CloseButtonPath)) return nullptr;
  if (engine::UI::Find(ChestCollectButtonPath)) return ChestCollectButtonPath;
  const bool wantsVideo = _gaugeChoices % 2 == 0;
  // The chest-lost offer: the chest by video every other time, like the gauge.
  if (wantsVideo && engine::UI::Find(ChestOfferOpenButtonPath)) return ChestOfferOpenButtonPath;
  if (engine::UI::Find(ChestOfferCloseButtonPath)) return ChestOfferCloseButtonPath;
  for (const char* select : {GaugeSelectButtonPath, LeaderboardGaugeSelectButtonPath})
    if (wantsVideo && engine::UI::Find(select)) return select;
  // No thanks shows two seconds after the gauge; until then there is nothing to press.
  for (const char* noThanks : {GaugeNoThanksButtonPath, LeaderboardGaugeNoThanksButtonPath})
    if (engine::UI::Find(noThanks)) return noThanks;
  for (const char* next : {NextLevelButtonPath, LeaderboardNextLevelButtonPath})
    if (engine::UI::Find(next)) return next;
  return engine::UI::Find(ReplayButtonPath) ? ReplayButtonPath : nullptr;
}

bool RaceAutoplayer::PressResultButton() {
  // The result panels only come up once the race is decided; looking for them costs a tree walk.
  LevelCompleteDetector* detector = LevelCompleteDetector::Instance();
  EndGameChestRVPanel* offer = EndGameChestRVPanel::Instance();
  const bool decided = (detector && detector->IsGameOver()) || (offer && offer->IsShown());
  const char* path = decided ? ResultButton() : nullptr;
  if (!path) {
    _resultShownFor = 0.0f;
    return false;
  }
  _resultShownFor += engine::Time::unscaledDeltaTime;
  if (_resultShownFor >= ResultReadingTime) {
    _resultShownFor = 0.0f;
    const bool onGauge = std::string_view(path).find("/GaugePanel/") != std::string_view::npos ||
                         std::string_view(path) == ChestOfferOpenButtonPath;
    if (engine::UI::Click(path) && onGauge) ++_gaugeChoices;
  }
  return true;
}

void RaceAutoplayer::Update() {
  GameManager* game = GameManager::Instance();
  if (!game) return;
  // Onboarding's shade or a popup over the race is the meta autoplayer's to answer.
  if (MetaAutoplayer::IsScreenCovered()) {
    _tapPending = false;
    _resultShownFor = 0.0f;
    Press(false);
    return;
  }
  if (!_pressed && !_tapPending && PressResultButton()) return;
  // A tap is a press for one frame and a release on the next.
  if (_tapPending) {
    _tapPending = false;
    Press(false);
    return;
  }
  if (game->IsWaitingForFirstTouch()) {
    Press(true);
    _tapPending = true;
    return;
  }
  LevelManager* levels = LevelManager::Instance();
  LevelEnvironment* environment = levels ? levels->CurrentLevelEnvironment() : nullptr;
  LevelCompleteDetector* detector = LevelCompleteDetector::Instance();
  bool racing = game->IsGameStarted() && !(detector && detector->IsGameOver());
  // In the first bonus stage it holds only while the waiting knife would crash a block, not meet a ball.
  Zone* yours = environment ? environment->YourZone() : nullptr;
  Finish* finish = yours ? yours->GetFinish() : nullptr;
  if (EndGameZone* stage = finish ? finish->GetEndGameZone() : nullptr; stage && stage->WasGenerated()) {
    Press(racing && stage->IsThrowSafe());
    return;
  }
  EndGameZoneV2* tower = finish ? finish->GetEndGameZoneV2() : nullptr;
  EndGameZoneV3* disc = finish ? finish->GetEndGameZoneV3() : nullptr;
  if ((tower && tower->WasGenerated()) || (disc && disc->WasGenerated())) {
    Press(racing && AimsAtPayingTarget(yours));
    return;
  }
  // The hold ring of the first hold-tutorial level lets no knife go before it is full: hold it full first.
  HoldProgressBarHandler* ring = HoldProgressBarHandler::Instance();
  const bool ringFilling = ring && !ring->ShouldThrowKnives();
  Press(racing && environment && (ringFilling || IsSafeToThrow(environment->YourZone())));
}

}  // namespace spire
