/*
 * Makes the knives and turns a tap on the rock into a shared target for them. Update filters the
 * taps, TryControl casts the tap into the scene, stores the point and direction in public fields
 * and raises ControlStartedEvent, on which the knives read those fields. The upgrades push new hit
 * periods in through a callback that lives from Start to OnDestroySpecific.
 */
#include "meta/workshop/sculpture_knives.h"

#include "meta/knives/knives_helper.h"
#include "meta/menu/menu_blocker.h"
#include "meta/upgrades/upgrade_center.h"
#include "meta/workshop/sculpture.h"
#include "meta/workshop/sculpture_knife.h"
#include "meta/workshop/sculpture_part.h"
#include "meta/workshop/sculpture_serializer.h"
#include "meta/workshop/statues_helper.h"
#include "meta/onboarding/tutorial_hands_controller.h"
#include "platform/camera/camera.h"
#include "platform/scene/time.h"
#include "platform/input/input.h"
#include "platform/physics/physics.h"
#include "platform/prefs/player_prefs.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene_manager.h"
#include "platform/ui/ui.h"
#include "services/analytics/analytics_manager.h"
#include "services/connectivity/no_internet_manager.h"

namespace spire {

// Zero is a valid test count and gives no knives; a negative one, the default, means the owned
// count.
int SculptureKnives::KnivesCount() const { return testKnivesCount >= 0 ? testKnivesCount : KnivesHelper::Count(); }

int SculptureKnives::SavedKnivesCount() {
  return engine::PlayerPrefs::GetInt(SculptureSerializer::KnivesCountKey, 0);
}

// The start time is minus infinity until the first tap, so this begins false. A tap at 10 s holds
// control until 12.5 s, and a further tap starts the span anew.
bool SculptureKnives::IsControlling() const { return engine::Time::time < _controlStartedTime + ControlSeconds; }

void SculptureKnives::Start() {
  // The upgrades set the knives' time between hits, now and after every upgrade or boost change.
  hitPeriodRange = UpgradeCenter::HitPeriodRange(UpgradeCenter::Speed());
  if (UpgradeCenter* center = UpgradeCenter::Instance())
    center->hitPeriodReceiver = [this](FloatRange range) { hitPeriodRange = range; };
  _camera = engine::Camera::main();
  _clickCount = 0;
  CheckAndCreateKnives();
}

void SculptureKnives::OnDestroySpecific() {
  // The callback holds this object's pointer, so it must not outlive it.
  if (UpgradeCenter* center = UpgradeCenter::Instance()) center->hitPeriodReceiver = nullptr;
  KelvaraGames::AnalyticsManager::EnsureExists()->SendSculptureClickCount(_clickCount);
}

void SculptureKnives::CheckAndCreateKnives() {
  if (!StatuesHelper::RawSculpturesIndeces().empty()) CreateKnives();
}

void SculptureKnives::CreateKnives() {
  // Lets this be called again, after a change of count, without doubling the knives.
  DestroyCurrentKnives();
  const int count = KnivesCount();
  // The templates are taken in turn: with three templates, seven knives use 0, 1, 2, 0, 1, 2, 0.
  if (!knifeTemplates.empty())
    for (int i = 0; i < count; ++i)
      if (SculptureKnife* knife = knifeTemplates[static_cast<size_t>(i) % knifeTemplates.size()](&transform()))
        _knives.push_back(knife);
  engine::PlayerPrefs::SetInt(SculptureSerializer::KnivesCountKey, count);
  engine::PlayerPrefs::Save();
}

void SculptureKnives::DestroyCurrentKnives() {
  for (SculptureKnife* knife : _knives) engine::GameObject::Destroy(&knife->gameObject());
  // The list holds plain pointers, which would dangle once the objects are freed, so it is emptied
  // in the same call.
  _knives.clear();
}

void SculptureKnives::Update() {
  // Onboarding's menu shade lies over the rock it points at.
  if (!engine::Input::GetMouseButtonDown(0) || MenuBlocker::IsOverInterface(engine::Input::mousePosition())) return;
  if (!NoInternetManager::ShouldContinueGame() || TutorialHandsController::GamePaused()) return;
  TryControl(engine::Input::mousePosition());
}

void SculptureKnives::TryControl(engine::Vector2 screenPoint) {
  engine::Camera* camera = _camera.Get();
  if (!camera) return;
  engine::RaycastHit hit;
  engine::Physics::SyncTransforms();
  if (!engine::Physics::Raycast(camera->ScreenPointToRay({screenPoint.x, screenPoint.y, 0.0f}), &hit,
                                engine::Physics::Infinity, sculptureLayerMask, engine::QueryTriggerInteraction::Ignore))
    return;
  Sculpture* rock = engine::FindObjectOfType<Sculpture>();
  const engine::Vector3 pivot = rock ? rock->transform().position() : engine::Vector3{};
  // The time, direction and point must all be set before the event, since the knives' handlers
  // read the direction and point at once.
  _controlStartedTime = engine::Time::time;
  ControlDirectionFromPivot = (hit.point - pivot).normalized();
  controlColliderPosition = hit.point;
  relativePoint = hit.transform()->InverseTransformPoint(hit.point);
  ControlStartedEvent.Invoke();
  ++_clickCount;
}

}  // namespace spire
