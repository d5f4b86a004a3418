#include "race/feedback/sounds_manager.h"

#include "platform/audio/audio_source.h"
#include "platform/audio/sound_library.h"
#include "platform/prefs/player_prefs.h"
#include "race/knives/knife_thrown_audio_source_provider.h"

namespace spire {

namespace {

constexpr float MusicVolume = 0.3f;

SoundsGroup Group(const char* clip, float volumeScale = 1.0f, float minDelayBetweenCalls = SoundsGroup::NoDelayLimit) {
  return SoundsGroup({engine::SoundLibrary::Get(clip)}, volumeScale, minDelayBetweenCalls);
}

}  // namespace

SoundsManager* SoundsManager::EnsureExists() {
  if (SoundsManager* existing = Instance()) return existing;
  return engine::GameObject::Create("SoundsManager")->AddComponent<SoundsManager>();
}

bool SoundsManager::IsSoundsOn() { return engine::PlayerPrefs::GetInt(FeedbackKeys::SoundActive, 1, {0, 1}) == 1; }

void SoundsManager::Awake() {
  Singleton::Awake();
  engine::GameObject::DontDestroyOnLoad(&gameObject());
  _audioSource = gameObject().AddComponent<engine::AudioSource>();
  // Throws get a source of their own: the hold feedback bends its pitch without touching other sounds.
  auto* knifeThrowSource = gameObject().AddComponent<engine::AudioSource>();
  gameObject().AddComponent<KnifeThrownAudioSourceProvider>()->Configure(knifeThrowSource);
  auto* bgm = gameObject().AddComponent<engine::AudioSource>();
  bgm->SetClip(engine::SoundLibrary::Get("music"));
  bgm->SetLoop(true);
  bgm->SetVolume(MusicVolume);
  _audioBgm = bgm;

  // Throws and hits come many times a second during a hold: quieter, so the music and the jumps stay
  // heard. Undoing a stack sends several knives back in one frame: they sound as one rollback, as do
  // coins landing together. Every jump in fever sounds the fever, but never over its own tail.
  _ballJumpSounds = Group("ball_jump", 0.8f);
  _ballDamageSounds = Group("ball_damage");
  _coinSounds = Group("coin", 0.8f, 0.05f);
  _chestOpenSounds = Group("chest_open");
  _chestCardSounds = Group("chest_card");
  _chestCardsCollectSounds = Group("chest_cards_collect");
  _showTournamentSounds = Group("show_tournament");
  _buttonClickSounds = Group("button_click");
  _knifeThrowSounds = Group("knife_throw", 0.6f);
  _knifeThrowSounds.SetDedicatedAudioSource(knifeThrowSource);
  _knifeHitSounds = Group("knife_hit", 0.6f);
  _knifeRollbackSounds = Group("knife_rollback", 1.0f, 0.05f);
  _feverEnterSounds = Group("fever_enter", 1.0f, 0.75f);
  _finishEnterFirstSounds = Group("finish_first");
  _workshopRockHitSounds = Group("rock_hit");
  _workshopRockCrashSounds = Group("rock_crash");
  _matchmakingSounds = Group("matchmaking");
  _obstacleCrashSounds = Group("obstacle_crash");
}

void SoundsManager::Start() {
  SetBgm(IsSoundsOn());
  if (engine::AudioSource* bgm = _audioBgm.Get()) bgm->Play();
}

void SoundsManager::SetBgm(bool on) {
  if (engine::AudioSource* bgm = _audioBgm.Get()) bgm->SetMute(!on);
}

void SoundsManager::Play(SoundsGroup& group) {
  if (IsSoundsOn()) group.Play(_audioSource.Get());
}

}  // namespace spire
