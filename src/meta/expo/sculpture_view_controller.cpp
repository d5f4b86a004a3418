/*
 * Keeps the statue index of one place in PlayerPrefs and builds the model for it under the holder.
 * SetSculpture stores first and shows second; a given index means a new statue and is animated,
 * while the stored one stands at once. The posts are scaled separately by TurnOnGates.
 */
#include "meta/expo/sculpture_view_controller.h"

#include "meta/expo/expo_sculptures.h"
#include "platform/prefs/player_prefs.h"
#include "platform/render/particle_system.h"
#include "platform/scene/game_object.h"
#include "platform/tween/transform_tweens.h"
#include "templates/statue_models.h"

namespace spire {

using engine::PlayerPrefs;

void SculptureViewController::Configure(const Parts& parts) {
  _id = parts.id;
  _viewHolderAnim = parts.viewHolderAnim ? &parts.viewHolderAnim->gameObject() : nullptr;
  _gateAnim = parts.gateAnim ? &parts.gateAnim->gameObject() : nullptr;
  _newStateParticle = parts.newStateParticle;
}

std::string SculptureViewController::IndexKey() const { return SettingsIndexKeyPrefix + std::to_string(_id); }

int SculptureViewController::StoredIndex() const {
  return PlayerPrefs::GetInt(IndexKey(), 0, {0, StatueModels::Count - 1});
}

void SculptureViewController::SetSculpture(std::optional<int> index) {
  const int statue = index ? *index : StoredIndex();
  // Stored before the holder is checked, so the choice is kept even when there is nothing to show
  // it on.
  PlayerPrefs::SetInt(IndexKey(), statue);
  PlayerPrefs::Save();
  engine::GameObject* holder = _viewHolderAnim.Get();
  if (!holder) return;
  if (engine::GameObject* old = _model.Get()) engine::GameObject::Destroy(old);
  ExpoSculptures* sculptures = ExpoSculptures::Instance();
  _model = sculptures ? sculptures->GetByIndex(statue, &holder->transform()) : nullptr;
  // An earlier pop still running would overwrite the scale set below.
  _appearTween.Kill();
  if (index) {
    if (engine::ParticleSystem* particle = _newStateParticle.Get()) particle->Play();
    holder->transform().SetLocalScale(engine::Vector3::zero());
    _appearTween = engine::DOScale(holder->transform(), 1.0f, AppearDuration).SetEase(engine::Ease::OutBack);
  } else {
    holder->transform().SetLocalScale(engine::Vector3::one());
  }
}

void SculptureViewController::TurnOnGates(bool firstTime) {
  engine::GameObject* gates = _gateAnim.Get();
  if (!gates) return;
  gates->SetActive(true);
  _gatesTween.Kill();
  if (firstTime) {
    // Width and depth are full from the start, so only the height grows; OutBack carries it a
    // little past 1 before it settles.
    gates->transform().SetLocalScale({1.0f, 0.001f, 1.0f});
    _gatesTween = engine::DOScaleY(gates->transform(), 1.0f, GatesDuration).SetEase(engine::Ease::OutBack);
  } else {
    gates->transform().SetLocalScale(engine::Vector3::one());
  }
}

}  // namespace spire
