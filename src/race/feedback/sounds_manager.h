#pragma once
// The game's one sound manager, kept across scene loads: a named group per sound, played on the
// manager's own source while the stored sound switch is on, and the looping background music.
#include "foundation/singleton.h"
#include "race/feedback/feedback_keys.h"
#include "race/feedback/sounds_group.h"

namespace spire {

class SoundsManager : public Singleton<SoundsManager> {
 public:
  // The live manager, created (with its sources and groups) when there is none.
  static SoundsManager* EnsureExists();
  // The stored switch the settings write: sounds and music are on when it is 1.
  static bool IsSoundsOn();

  void Awake() override;
  void Start() override;

  void PlayBallJump() { Play(_ballJumpSounds); }
  void PlayBallDamage() { Play(_ballDamageSounds); }
  void PlayCoin() { Play(_coinSounds); }
  void PlayChestOpen() { Play(_chestOpenSounds); }
  void PlayChestCard() { Play(_chestCardSounds); }
  void PlayChestCardsCollect() { Play(_chestCardsCollectSounds); }
  void PlayShowTournament() { Play(_showTournamentSounds); }
  void PlayButtonClick() { Play(_buttonClickSounds); }
  void PlayKnifeThrow() { Play(_knifeThrowSounds); }
  void PlayKnifeHit() { Play(_knifeHitSounds); }
  void PlayKnifeRollback() { Play(_knifeRollbackSounds); }
  void PlayFeverEnter() { Play(_feverEnterSounds); }
  void PlayFinishEnterFirst() { Play(_finishEnterFirstSounds); }
  void PlayWorkshopRockHit() { Play(_workshopRockHitSounds); }
  void PlayWorkshopRockCrash() { Play(_workshopRockCrashSounds); }
  void PlayMatchmaking() { Play(_matchmakingSounds); }
  void PlayObstacleCrash() { Play(_obstacleCrashSounds); }
  // Mutes the music when `on` is false (and lets it be heard again when true).
  void SetBgm(bool on);

 private:
  void Play(SoundsGroup& group);

  SoundsGroup _ballJumpSounds;
  SoundsGroup _ballDamageSounds;
  SoundsGroup _coinSounds;
  SoundsGroup _chestOpenSounds;
  SoundsGroup _chestCardSounds;
  SoundsGroup _chestCardsCollectSounds;
  SoundsGroup _showTournamentSounds;
  SoundsGroup _buttonClickSounds;
  SoundsGroup _knifeThrowSounds;
  SoundsGroup _knifeHitSounds;
  SoundsGroup _knifeRollbackSounds;
  SoundsGroup _feverEnterSounds;
  SoundsGroup _finishEnterFirstSounds;
  SoundsGroup _workshopRockHitSounds;
  SoundsGroup _workshopRockCrashSounds;
  SoundsGroup _matchmakingSounds;
  SoundsGroup _obstacleCrashSounds;
  engine::Ref<engine::AudioSource> _audioSource;
  engine::Ref<engine::AudioSource> _audioBgm;
};

}  // namespace spire
