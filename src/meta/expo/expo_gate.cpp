/*
 * The stored state decides everything: Start picks the gate's look from it, Unlock moves it to
 * buyable, and a paid tap moves it to purchased. Each change is saved before its animation begins,
 * so leaving the scene midway loses only the show and the next Start picks up the new state. The
 * animations run as coroutines on the gate itself, which therefore has to exist until Buying ends.
 */
#include "meta/expo/expo_gate.h"

#include "meta/expo/look_tweens.h"
#include "meta/offers/new_rv_ab_helper.h"
#include "opponents_and_results/wallet/score_group_ui_controller.h"
#include "platform/prefs/player_prefs.h"
#include "platform/render/particle_system.h"
#include "platform/render/renderer_component.h"
#include "platform/render/text_mesh.h"
#include "platform/scene/game_object.h"
#include "platform/tween/transform_tweens.h"
#include "race/camera/camera_switch.h"
#include "race/feedback/sounds_manager.h"
#include "race/feedback/wrong_action_message.h"

namespace spire {

using engine::GameObject;
using engine::PlayerPrefs;

namespace {
constexpr float StretchScale = 1.25f;
}  // namespace

void ExpoGate::Configure(const Parts& parts) {
  _id = parts.id;
  _price = parts.price;
  _priceWithRVs = parts.priceWithRVs;
  _confetties.assign(parts.confetties.begin(), parts.confetties.end());
  _renderers.assign(parts.renderers.begin(), parts.renderers.end());
  _lockArea = parts.lockArea;
  _unlockArea = parts.unlockArea;
  _priceField = parts.priceField;
}

ExpoGateState ExpoGate::State() const {
  // A gate with no stored value reads as 0, Locked.
  return static_cast<ExpoGateState>(PlayerPrefs::GetInt(StateKeyPrefix + std::to_string(_id), 0, {0, 2}));
}

void ExpoGate::SetState(ExpoGateState state) {
  PlayerPrefs::SetInt(StateKeyPrefix + std::to_string(_id), static_cast<int>(state));
  PlayerPrefs::Save();
}

void ExpoGate::Start() {
  // The price is chosen here, so CurrentPrice() is 0 until the gate has started.
  _currentPrice = NewRVABHelper::IsInAB() ? _priceWithRVs : _price;
  switch (State()) {
    case ExpoGateState::Purchased:
      GameObject::Destroy(&gameObject());
      return;
    case ExpoGateState::CanBeBought:
      if (GameObject* lock = _lockArea.Get()) lock->SetActive(false);
      if (GameObject* unlock = _unlockArea.Get()) unlock->SetActive(true);
      break;
    case ExpoGateState::Locked:
      break;
  }
  if (engine::TextMesh* price = _priceField.Get()) price->SetText(std::to_string(_currentPrice));
}

void ExpoGate::Unlock(float delay) {
  SetState(ExpoGateState::CanBeBought);
  StartCoroutine(Unlocking(delay));
}

engine::Routine ExpoGate::Unlocking(float delay) {
  co_await engine::WaitForSeconds{delay};
  // The callback may run after the gate is gone, so it holds a checked reference instead of using
  // this directly.
  engine::Ref<ExpoGate> self = this;
  // The unlocked area appears only once the lock has finished popping.
  LookTweens::Pop(_lockSequence, _lockArea.Get(), PopDuration, [self] {
    if (ExpoGate* gate = self.Get()) LookTweens::Appear(gate->_unlockSequence, gate->_unlockArea.Get(), PopDuration);
  });
}

void ExpoGate::OnTap() {
  // Buy stores Purchased at once, so further taps during the leaving animation stop here and are
  // not charged again.
  if (State() != ExpoGateState::CanBeBought) return;
  if (SoundsManager* sounds = SoundsManager::Instance()) sounds->PlayButtonClick();
  ScoreGroupUIController* wallet = ScoreGroupUIController::Instance();
  // A missing wallet counts as not being able to pay.
  if (wallet && wallet->UseCoins(_currentPrice)) {
    Buy();
    return;
  }
  if (WrongActionMessage* message = WrongActionMessage::Instance()) message->ShowNoMoney();
}

void ExpoGate::Buy() {
  SetState(ExpoGateState::Purchased);
  StartCoroutine(Buying());
}

engine::Routine ExpoGate::Buying() {
  if (GameObject* unlock = _unlockArea.Get()) {
    co_await engine::DOScale(unlock->transform(), LookTweens::PopScale, PopDuration).SetTarget(unlock).WaitForCompletion();
    // Looked up again because the object may have been destroyed during the wait. This shrink is
    // not awaited, so the gate's shake starts alongside it.
    if (GameObject* still = _unlockArea.Get())
      engine::DOScale(still->transform(), 0.0f, PopDuration).SetTarget(still);
  }
  const engine::Vector3 start = transform().localScale();
  co_await engine::DOShakeScale(transform(), ShakeDuration, {0.0f, 0.25f, 0.0f}, 5, 90.0f, true)
      .SetTarget(this)
      .WaitForCompletion();
  // Puts back the scale measured before the shake, so no remainder of it carries into the stretch:
  // a height of 1 goes to 1.25 and then to 0.
  transform().SetLocalScale(start);
  co_await engine::DOScaleY(transform(), start.y * StretchScale, StretchDuration).SetTarget(this).WaitForCompletion();
  for (auto& confetti : _confetties)
    // Detached, so the burst outlives the gate.
    if (engine::ParticleSystem* effect = confetti.Get()) effect->PlayDetached(3.0f);
  co_await engine::DOScaleY(transform(), 0.0f, StretchDuration).SetTarget(this).WaitForCompletion();
  // Only the renderers go off here; destroying the object now would end this coroutine before the
  // camera moves.
  for (auto& renderer : _renderers)
    if (engine::RendererComponent* view = renderer.Get()) view->SetEnabled(false);
  co_await engine::WaitForSeconds{LeaveDelay};
  if (CameraSwitch* cameraSwitch = CameraSwitch::Instance()) {
    // The next area is unlocked before the camera is told to move there.
    cameraSwitch->UnlockNext();
    cameraSwitch->MoveToNext();
  }
  GameObject::Destroy(&gameObject());
}

}  // namespace spire
