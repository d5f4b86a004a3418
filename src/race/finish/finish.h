#pragma once
// The finish at the top of a lane: a trigger that the first knife of the lane's own side enters (with an
// intact ball, or on a bonus lane). Entering pays the leader's coins, plays the confetti and the
// finish-first sound, and decides whether a bonus stage follows.
#include <vector>

#include "opponents_and_results/wallet/coin_template.h"
#include "opponents_and_results/end_game/end_game_zone.h"
#include "opponents_and_results/end_game/end_game_zone_v2.h"
#include "opponents_and_results/end_game/end_game_zone_v3.h"
#include "platform/scene/component.h"
#include "platform/scene/event.h"
#include "platform/scene/object.h"
#include "platform/scene/routine.h"

namespace engine {
class Collider;
class ParticleSystem;
class Transform;
}  // namespace engine

namespace spire {

class Knife;
class Zone;

class Finish : public engine::Component {
 public:
  static constexpr int FinishEnterVisualCoinsCount = 10;
  static constexpr int FinishEnterVisualCoinsValue = 5;
  // Real seconds between two of those coins.
  static constexpr float VisualCoinsInterval = 0.1f;
  // Real seconds from the finish to the first bonus stage's steps.
  static constexpr float EndGameStartDelay = 1.25f;          // under ContentRestructuring
  static constexpr float EndGameGenerateDelay = 2.0f;
  static constexpr float EndGameOpponentRemoveDelay = 2.5f;
  // The later generations: their Generate waits EndGameStartDelay, the opponent goes this much later.
  static constexpr float LaterEndGameOpponentRemoveDelay = 0.5f;

  // Set by the level template before the finish awakes; any part may be absent.
  struct Parts {
    std::vector<engine::ParticleSystem*> confetti;  // played for the leader
    CoinTemplate coinTemplate;                      // the coins flown to the wallet
    // The bonus-stage generations and where each stands; a lane without the first has no bonus stage.
    EndGameZoneTemplate endGameZoneTemplate;
    engine::Transform* endGameZonePoint = nullptr;
    EndGameZoneV2Template endGameZoneV2Template;
    engine::Transform* endGameZoneV2Point = nullptr;
    EndGameZoneV3Template endGameZoneV3Template;
    engine::Transform* endGameZoneV3Point = nullptr;
  };
  void Configure(const Parts& parts);

  // A knife entered: the argument tells whether a bonus stage was built.
  engine::Event<bool> EnterEvent;

  bool Entered() const { return _entered; }
  // Whether this lane's finish leads into a bonus stage.
  bool HasEndGame() const;
  // Builds the bonus stage the cohorts choose; false when none follows this finish.
  bool CreateEndGame();
  // Plays the confetti for `zone` unless its side did not lead.
  void PlayParticles(Zone* zone);
  Zone* GetZone() const { return _zone.Get(); }
  // The first-generation stage this finish built, or none.
  EndGameZone* GetEndGameZone() const { return _endGameZone.Get(); }
  EndGameZoneV2* GetEndGameZoneV2() const { return _endGameZoneV2.Get(); }
  EndGameZoneV3* GetEndGameZoneV3() const { return _endGameZoneV3.Get(); }

  void Awake() override;
  void Start() override;
  void OnTriggerEnter(engine::Collider* other) override;

 private:
  engine::Routine EnterAfterPhysicsStep(engine::Ref<Knife> knife);
  void FlyCoins();
  bool Accepts(Knife* knife) const;
  void OnEntered(Knife& knife);
  engine::Routine StartEndGameZone(engine::Ref<EndGameZone> stage);
  // Generate is called on whichever later stage is still there.
  engine::Routine StartLaterEndGameZone();
  static void RemoveOpponentFromPicture();

  engine::Ref<Zone> _zone;
  std::vector<engine::Ref<engine::ParticleSystem>> _confetti;
  CoinTemplate _coinTemplate;
  EndGameZoneTemplate _endGameZoneTemplate;
  engine::Ref<engine::GameObject> _endGameZonePoint;
  engine::Ref<EndGameZone> _endGameZone;
  EndGameZoneV2Template _endGameZoneV2Template;
  engine::Ref<engine::GameObject> _endGameZoneV2Point;
  engine::Ref<EndGameZoneV2> _endGameZoneV2;
  EndGameZoneV3Template _endGameZoneV3Template;
  engine::Ref<engine::GameObject> _endGameZoneV3Point;
  engine::Ref<EndGameZoneV3> _endGameZoneV3;
  bool _entered = false;
};

}  // namespace spire
