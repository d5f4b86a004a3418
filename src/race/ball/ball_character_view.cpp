/*
 * Chooses the face's mood every frame from the followed ball's state and the race standing, and
 * touches materials and sizes only when the mood changes. The lanes are looked up once in Start,
 * and the previous mood is fed back in to settle undecided cases. The eyes turn separately,
 * following the body's vertical speed.
 */
#include "race/ball/ball_character_view.h"

#include "platform/math/mathf.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/renderer_component.h"
#include "platform/scene/game_object.h"
#include "platform/scene/time.h"
#include "race/ball/ball.h"
#include "race/finish/finish.h"
#include "race/finish/level_complete_detector.h"
#include "race/flow/level_environment.h"
#include "race/flow/level_manager.h"
#include "race/pole/pole.h"
#include "race/lane/zone.h"

namespace spire {

namespace {
bool FinishEntered(Zone* zone) { return zone && zone->GetFinish() && zone->GetFinish()->Entered(); }
// A missing lane or pole counts as no knives.
int KnivesInPole(Zone* zone) { return zone && zone->GetPole() ? zone->GetPole()->ThrownKnivesCount() : 0; }
}  // namespace

void BallCharacterView::Configure(const Parts& parts) {
  _parts = parts;
  _rigidBody = parts.rigidBody;
}

void BallCharacterView::Start() {
  Zone* lane = GetComponentInParent<Zone>();
  _isYours = !lane || lane->IsYours();
  LevelManager* levelManager = LevelManager::Instance();
  if (LevelEnvironment* environment = levelManager ? levelManager->CurrentLevelEnvironment() : nullptr) {
    _yourZone = environment->YourZone();
    _opponentZone = environment->OpponentZone();
  } else {
    // Without a level the view follows its own lane and has no opponent to compare with.
    _yourZone = lane;
  }
}

// Damage outranks fever, and fever outranks the standing.
BallCharacterView::Mood BallCharacterView::MoodFor(bool isYours, Zone* yourZone, Zone* opponentZone, Mood last) {
  Zone* followed = isYours ? yourZone : opponentZone;
  Ball* ball = followed ? followed->GetBall() : nullptr;
  if (ball && ball->IsDamaged()) return Mood::Sad;
  if (ball && ball->InBallFeverMode()) return Mood::Fever;

  if (!FinishEntered(yourZone) && !FinishEntered(opponentZone)) {
    // At 5 knives each both faces are happy; at 6 to 5 for the opponent the player's is sad; at 4
    // to 5 the opponent's is.
    if (opponentZone && KnivesInPole(opponentZone) >= KnivesInPole(yourZone)) {
      if (!isYours) return Mood::Happy;
      return KnivesInPole(opponentZone) > KnivesInPole(yourZone) ? Mood::Sad : Mood::Happy;
    }
    return isYours ? Mood::Happy : Mood::Sad;
  }
  LevelCompleteDetector* detector = LevelCompleteDetector::Instance();
  bool playerFirst = detector && detector->IsPlayerEnteredFinishFirst();
  bool opponentFirst = detector && detector->IsOpponentEnteredFinishFirst();
  if (playerFirst) return isYours ? Mood::Happy : Mood::Sad;
  if (opponentFirst) return isYours ? Mood::Sad : Mood::Happy;
  // A finish was entered but no winner is known, so the face keeps its mood.
  return last;
}

void BallCharacterView::Update() {
  Mood mood = MoodFor(_isYours, _yourZone.Get(), _opponentZone.Get(), _mood);
  // _mood starts as Happy, so without _applied a happy first frame would not be drawn.
  if (!_applied || mood != _mood) Apply(mood);
  TurnEyes();
}

void BallCharacterView::Apply(Mood mood) {
  _mood = mood;
  _applied = true;
  const MoodLook& look = mood == Mood::Happy ? _parts.happy : (mood == Mood::Sad ? _parts.sad : _parts.fever);
  engine::MaterialPtr material = _isYours ? look.yourMaterial : look.opponentMaterial;
  // A mood without a material keeps the previous one.
  if (_parts.renderer && material) _parts.renderer->SetSharedMaterial(material);
  for (engine::GameObject* eye : {_parts.rightEye, _parts.leftEye})
    if (eye) eye->transform().SetLocalScale(engine::Vector3::one() * look.eyeSize);
  for (engine::GameObject* pupil : {_parts.rightPupil, _parts.leftPupil})
    if (pupil) pupil->transform().SetLocalScale(engine::Vector3::one() * look.pupilSize);
}

void BallCharacterView::TurnEyes() {
  engine::Rigidbody* body = _rigidBody.Get();
  if (!body) return;
  // With the default 20 degrees, rising aims at 340 and falling or resting at 20.
  float target = body->velocity().y > 0.0f ? 360.0f - _parts.eyeMaxRotation : _parts.eyeMaxRotation;
  // The clamp keeps a long frame from overshooting the target.
  float step = engine::Mathf::Clamp01(_parts.eyeSpeed * engine::Time::deltaTime);
  // DeltaAngle takes the short way round: from 20 to 340 is -40, so a step of 0.12 gives 15.2,
  // passing through 0 rather than 180.
  _eyeAngle = engine::Mathf::Repeat(_eyeAngle + engine::Mathf::DeltaAngle(_eyeAngle, target) * step, 360.0f);
  for (engine::GameObject* eye : {_parts.rightEye, _parts.leftEye})
    if (eye) eye->transform().SetLocalEulerAngles({_eyeAngle, 0.0f, 0.0f});
}

}  // namespace spire
