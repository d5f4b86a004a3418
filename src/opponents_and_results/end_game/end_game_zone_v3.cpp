/*
 * Switches a finished race over to the rotating-disc stage. Start hides the knife counter and
 * links its event to the zone's own, so listeners need only the zone. Generate then places the
 * stage, builds the disc, moves the camera, clears the race's balls and knives, shows the counter
 * and re-enables the lane's control.
 */
#include "opponents_and_results/end_game/end_game_zone_v3.h"

#include "opponents_and_results/end_game/end_game_knives_count_v3.h"
#include "opponents_and_results/end_game/end_game_rotator_v3.h"
#include "opponents_and_results/end_game/end_game_stage_height.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene_manager.h"
#include "race/ball/ball.h"
#include "race/camera/camera_follower.h"
#include "race/control/control.h"
#include "race/feedback/text_feedback.h"
#include "race/flow/level_environment.h"
#include "race/flow/level_manager.h"
#include "race/knives/knife.h"
#include "race/knives/knives.h"
#include "race/lane/zone.h"

namespace spire {

namespace {
// Every knife of a lane goes, except `keep`.
void DestroyKnives(Zone* zone, Knife* keep) {
  // A null zone, or one without knives, is accepted and leaves nothing to do, so callers need not
  // check.
  Knives* knives = zone ? zone->GetKnives() : nullptr;
  if (!knives) return;
  for (const engine::Ref<Knife>& ref : knives->AllKnives())
    if (Knife* knife = ref.Get(); knife && knife != keep) engine::GameObject::Destroy(&knife->gameObject());
}
}  // namespace

void EndGameZoneV3::Configure(const Parts& parts) {
  _rotatorContainerTemplate = parts.rotatorContainerTemplate;
  _cameraPoint = parts.cameraPoint ? &parts.cameraPoint->gameObject() : nullptr;
  _knivesCount = parts.knivesCount;
}

void EndGameZoneV3::Start() {
  if (EndGameKnivesCountV3* counter = _knivesCount.Get()) {
    // Generate shows the counter again, so it must run after Start.
    counter->gameObject().SetActive(false);
    _noKnives = counter->NoKnivesEvent.Subscribe([this] { NoKnivesEvent.Invoke(); });
  }
}

void EndGameZoneV3::Generate(Zone* yourZone) {
  if (_generated) return;
  _generated = true;
  // The stage is moved before the disc is created under it, so the disc is built at the final
  // height.
  MoveToKnifeInHandHeight(transform(), yourZone);
  if (_rotatorContainerTemplate) _rotator = _rotatorContainerTemplate(&transform());
  if (CameraFollower* camera = CameraFollower::Instance())
    if (engine::GameObject* point = _cameraPoint.Get()) camera->StopFollowingAndGoTo(&point->transform(), 0.0f);
  for (Ball* ball : engine::FindObjectsOfType<Ball>()) engine::GameObject::Destroy(&ball->gameObject());
  Knives* knives = yourZone ? yourZone->GetKnives() : nullptr;
  // The knife in hand is spared, ready for the first throw at the disc. With no current knife, the
  // null `keep` matches none and every knife goes.
  DestroyKnives(yourZone, knives ? knives->Current() : nullptr);
  LevelManager* levels = LevelManager::Instance();
  LevelEnvironment* environment = levels ? levels->CurrentLevelEnvironment() : nullptr;
  // The opponent's lane keeps no knife. A missing manager or environment ends in a null zone,
  // which is ignored.
  DestroyKnives(environment ? environment->OpponentZone() : nullptr, nullptr);
  if (EndGameKnivesCountV3* counter = _knivesCount.Get()) counter->gameObject().SetActive(true);
  if (TextFeedback* text = TextFeedback::Instance()) text->HideText(TextFeedbackChannelType::SecondChannel);
  // Control comes back last, once the old knives are cleared and the counter is visible.
  if (Control* control = yourZone ? yourZone->GetControl() : nullptr) control->Enable();
}

}  // namespace spire
