#pragma once
// One timed boost: while it runs its multiplier applies, for `timerInterval` seconds of game time. Only
// whether it runs is stored (int 1 or 0 under `key`), so a boost running at quit runs a full interval again.
#include <memory>
#include <string>

#include "platform/scene/event.h"

namespace spire {

class KelvaraTimer;

class MetaMultiplierTimer {
 public:
  MetaMultiplierTimer(std::string key, int multiplier = 2, float timerInterval = 120.0f);
  // Stops the running timer, whose callbacks point here.
  ~MetaMultiplierTimer();
  MetaMultiplierTimer(const MetaMultiplierTimer&) = delete;
  MetaMultiplierTimer& operator=(const MetaMultiplierTimer&) = delete;

  engine::Event<> TimerStartedEvent;
  engine::Event<> TimerCompletedEvent;
  engine::Event<> TimerUpdatedEvent;

  // Reads the stored state and resumes a stored running boost.
  void Init();
  void StartTimer();
  void SetActive(bool active);
  void Save();

  int Multiplier() const { return isActive ? multiplier : 1; }
  float ElapsedTime() const;
  float Progress() const;
  float TimerInterval() const { return timerInterval; }
  bool IsActive() const { return isActive; }
  const std::string& Key() const { return key; }

 private:
  void StartRunningTimer();

  std::string key;
  int multiplier;
  bool isActive = false;
  float timerInterval;
  std::shared_ptr<KelvaraTimer> timer;
};

}  // namespace spire
