#pragma once
// A frame-driven timer: a delay, then running cycles of `interval` seconds with optional periodic update
// callbacks, repeated `repeatCount` more times (-1 forever). Stepped once per frame by the TimerUpdater;
// without an updater timers never advance. Timers are shared objects: the updater keeps a running one alive.
//
//   KelvaraTimer::DelayedCallback(0.5f, [] { ... });
//   auto t = KelvaraTimer::Create(5, 2, 0, true, 1);
//   t->OnDelayComplete(a).OnUpdate(b).OnComplete(c);
#include <functional>
#include <memory>
#include <string>

#include "platform/scene/routine.h"

namespace spire {

class KelvaraTimer : public std::enable_shared_from_this<KelvaraTimer> {
  struct Key {};

 public:
  using Callback = std::function<void()>;

  // A stopped timer (use Make or Create; timers always live in a shared_ptr).
  KelvaraTimer(Key, float interval, float delay, int repeatCount, float updateEventInterval,
               bool isTimeScaleIndependent);
  static std::shared_ptr<KelvaraTimer> Make(float interval, float delay, int repeatCount, float updateEventInterval,
                                            bool isTimeScaleIndependent);
  // A game-time timer, started at once when `autoStart`.
  static std::shared_ptr<KelvaraTimer> Create(float interval, float delay, int repeatCount, bool autoStart,
                                              float updateEventInterval);
  // A stopped game-time timer without delay, repeats or update spacing.
  static std::shared_ptr<KelvaraTimer> Create(float interval);
  // Runs `callback` once, in the first step that begins with more than `delay` seconds accumulated.
  static void DelayedCallback(float delay, Callback callback, bool isTimeScaleIndependent);
  static void DelayedCallback(float delay, Callback callback) { DelayedCallback(delay, std::move(callback), false); }

  // Configuration.
  KelvaraTimer& SetDelay(float delay);
  KelvaraTimer& SetInterval(float interval);
  KelvaraTimer& SetTimeScaleIndependent(bool isTimeScaleIndependent);
  // Takes effect at the next Start, Restart or Reset.
  KelvaraTimer& SetRepeatCount(int repeatCount);
  KelvaraTimer& OnDelayComplete(Callback callback);
  KelvaraTimer& OnComplete(Callback callback);
  KelvaraTimer& OnRepeatStepComplete(Callback callback);
  KelvaraTimer& OnUpdate(Callback callback);

  // Control. Registration with the updater is deferred: see TimerUpdater.
  KelvaraTimer& Start();
  KelvaraTimer& Pause();
  KelvaraTimer& Resume();
  KelvaraTimer& Restart();
  KelvaraTimer& Reset();
  // One step of `deltaTime` seconds (called by the updater).
  void Update(float deltaTime);

  // Queries.
  float ElapsedTimeWithDelay() const { return _elapsedTimeWithDelay > 0.0f ? _elapsedTimeWithDelay : 0.0f; }
  float ElapsedTime() const;
  float NormalizedElapsedTime() const;
  float Interval() const { return _interval; }
  bool IsStarted() const { return _isStarted; }
  bool IsCompleted() const { return _isCompleted; }
  bool IsDelayCompleted() const { return _isDelayCompleted; }
  bool IsTimeScaleIndependent() const { return _isTimeScaleIndependent; }
  bool IsInfiniteRepeat() const { return _currentRepeatCount == -1; }
  const std::string& Name() const { return _name; }
  void SetName(std::string name) { _name = std::move(name); }

  // Routine waits, polled once per frame; each ends at the first poll after one that saw its flag set.
  engine::WaitAwaiter WaitForDelayComplete();
  // Ends for a completed or an endless timer.
  engine::WaitAwaiter WaitForComplete();

  // "Name: {0} IsStarted: {1}  IsCompleted: {2} ElapsedTime:{3}"
  std::string ToString() const;

 private:
  bool HandleDelay(float deltaTime);
  bool HandleUpdate(float deltaTime);
  bool HandleRepeat();
  void CompleteTimer();
  void Register();
  void Unregister();

  std::string _name;
  float _interval;
  float _delay;
  int _repeatCount;
  bool _isTimeScaleIndependent;
  float _updateEventInterval;
  float _elapsedTimeWithDelay = 0.0f;
  bool _isStarted = false;
  bool _isCompleted = false;
  bool _isDelayCompleted = false;
  Callback _delayCompleteCallback;
  Callback _timerCompleteCallback;
  Callback _repeatStepCompleteCallback;
  Callback _timerUpdateCallback;
  float _lastUpdateCallElapsedTime = 0.0f;
  int _currentRepeatCount;
};

}  // namespace spire
