/*
 * Steps a timer through delay, running, repeat and completion. One accumulated clock, which
 * includes the delay, decides the phase, and a repeat rewinds it by one interval. User callbacks
 * run synchronously inside Update. Starting or resuming registers the timer with the updater,
 * while pausing, resetting or completing unregisters it; both need the object to be owned by a
 * shared_ptr.
 */
#include "foundation/kelvara_timer.h"

#include <charconv>

#include "foundation/timer_updater.h"
#include "foundation/wait_for_flag.h"

namespace spire {

namespace {
std::string FormatFloat(float value) {
  char buffer[32];
  // Writes the shortest text that reads back as the same float, independent of locale. No
  // terminator is written, so the end pointer bounds the string.
  auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

const char* FormatBool(bool value) { return value ? "True" : "False"; }
}  // namespace

KelvaraTimer::KelvaraTimer(Key, float interval, float delay, int repeatCount, float updateEventInterval,
                           bool isTimeScaleIndependent)
    : _interval(interval),
      _delay(delay),
      _repeatCount(repeatCount),
      _isTimeScaleIndependent(isTimeScaleIndependent),
      _updateEventInterval(updateEventInterval),
      _currentRepeatCount(repeatCount) {}

std::shared_ptr<KelvaraTimer> KelvaraTimer::Make(float interval, float delay, int repeatCount,
                                                 float updateEventInterval, bool isTimeScaleIndependent) {
  return std::make_shared<KelvaraTimer>(Key{}, interval, delay, repeatCount, updateEventInterval,
                                        isTimeScaleIndependent);
}

std::shared_ptr<KelvaraTimer> KelvaraTimer::Create(float interval, float delay, int repeatCount, bool autoStart,
                                                   float updateEventInterval) {
  auto timer = Make(interval, delay, repeatCount, updateEventInterval, false);
  if (autoStart) timer->Start();
  return timer;
}

std::shared_ptr<KelvaraTimer> KelvaraTimer::Create(float interval) { return Make(interval, 0.0f, 0, 0.0f, false); }

// The local pointer goes away on return, so the updater's registration is what keeps the timer
// alive. With a delay of 0.5 and steps of 0.2, the third step ends the delay and the fourth runs
// the callback.
void KelvaraTimer::DelayedCallback(float delay, Callback callback, bool isTimeScaleIndependent) {
  auto timer = Make(0.0f, delay, 0, 0.0f, isTimeScaleIndependent);
  timer->OnComplete(std::move(callback));
  timer->Start();
}

KelvaraTimer& KelvaraTimer::SetDelay(float delay) {
  _delay = delay;
  return *this;
}

KelvaraTimer& KelvaraTimer::SetInterval(float interval) {
  _interval = interval;
  return *this;
}

KelvaraTimer& KelvaraTimer::SetTimeScaleIndependent(bool isTimeScaleIndependent) {
  _isTimeScaleIndependent = isTimeScaleIndependent;
  return *this;
}

KelvaraTimer& KelvaraTimer::SetRepeatCount(int repeatCount) {
  _repeatCount = repeatCount;
  return *this;
}

KelvaraTimer& KelvaraTimer::OnDelayComplete(Callback callback) {
  _delayCompleteCallback = std::move(callback);
  return *this;
}

KelvaraTimer& KelvaraTimer::OnComplete(Callback callback) {
  _timerCompleteCallback = std::move(callback);
  return *this;
}

KelvaraTimer& KelvaraTimer::OnRepeatStepComplete(Callback callback) {
  _repeatStepCompleteCallback = std::move(callback);
  return *this;
}

KelvaraTimer& KelvaraTimer::OnUpdate(Callback callback) {
  _timerUpdateCallback = std::move(callback);
  return *this;
}

KelvaraTimer& KelvaraTimer::Start() {
  // A completed timer ignores Start until Reset or Restart. After a Pause, Start reloads the
  // repeat count but keeps the elapsed time, whereas Resume keeps both.
  if (_isCompleted || _isStarted) return *this;
  _isStarted = true;
  _currentRepeatCount = _repeatCount;
  Register();
  return *this;
}

KelvaraTimer& KelvaraTimer::Pause() {
  if (!_isStarted || _isCompleted) return *this;
  _isStarted = false;
  Unregister();
  return *this;
}

KelvaraTimer& KelvaraTimer::Resume() {
  if (_isCompleted || _isStarted) return *this;
  _isStarted = true;
  Register();
  return *this;
}

KelvaraTimer& KelvaraTimer::Restart() {
  _elapsedTimeWithDelay = 0.0f;
  _isDelayCompleted = false;
  _lastUpdateCallElapsedTime = 0.0f;
  _currentRepeatCount = _repeatCount;
  _isStarted = true;
  _isCompleted = false;
  Register();
  return *this;
}

KelvaraTimer& KelvaraTimer::Reset() {
  Unregister();
  _elapsedTimeWithDelay = 0.0f;
  _isStarted = _isCompleted = _isDelayCompleted = false;
  _lastUpdateCallElapsedTime = 0.0f;
  _currentRepeatCount = _repeatCount;
  return *this;
}

void KelvaraTimer::Update(float deltaTime) {
  // Unregistering is deferred, so this flag check is what stops a paused timer at once.
  if (!_isStarted || _isCompleted) return;
  // At most one handler per step, in this order.
  if (!HandleDelay(deltaTime) && !HandleUpdate(deltaTime) && !HandleRepeat()) CompleteTimer();
  // Tested after the handlers, so a timer that completes in this step keeps its final elapsed
  // time.
  if (!_isCompleted) _elapsedTimeWithDelay += deltaTime;
}

// Looks one step ahead: with a delay of 1 and steps of 0.4, the third step starts at 0.8, would
// end at 1.2, and so fires the callback. That step still belongs to the delay, and running begins
// with the next one. A zero delay likewise uses up the first step of positive length.
bool KelvaraTimer::HandleDelay(float deltaTime) {
  auto inDelay = [this](float t) { return t >= 0.0f && t <= _delay; };
  if (_isDelayCompleted || !inDelay(_elapsedTimeWithDelay)) return false;
  if (!inDelay(_elapsedTimeWithDelay + deltaTime)) {
    _isDelayCompleted = true;
    if (_delayCompleteCallback) _delayCompleteCallback();
  }
  return true;
}

bool KelvaraTimer::HandleUpdate(float deltaTime) {
  bool running = _elapsedTimeWithDelay >= _delay && _elapsedTimeWithDelay <= _delay + _interval;
  if (running && _lastUpdateCallElapsedTime >= _updateEventInterval) {
    // Subtracting instead of zeroing carries the surplus over: with a spacing of 1 and steps of
    // 0.75, a call at 1.5 leaves 0.5 towards the next. A step makes at most one call, and a
    // spacing of 0 makes one in each running step.
    _lastUpdateCallElapsedTime -= _updateEventInterval;
    if (_timerUpdateCallback) _timerUpdateCallback();
  }
  _lastUpdateCallElapsedTime += deltaTime;
  return running;
}

bool KelvaraTimer::HandleRepeat() {
  // The count is of extra cycles, so 2 gives three runs in all; -1 is never decremented and
  // therefore never runs out.
  if (_currentRepeatCount != -1 && _currentRepeatCount <= 0) return false;
  // Time past the end carries into the next cycle: with no delay and an interval of 1, 1.25
  // becomes 0.25. The delay is not repeated, because its completed flag stays set.
  _elapsedTimeWithDelay -= _interval;
  if (_currentRepeatCount > 0) --_currentRepeatCount;
  if (_repeatStepCompleteCallback) _repeatStepCompleteCallback();
  return true;
}

void KelvaraTimer::CompleteTimer() {
  // Removal is requested and the flag set before the callback, so a callback that calls Restart
  // registers after the removal and clears the flag last.
  Unregister();
  _isCompleted = true;
  if (_timerCompleteCallback) _timerCompleteCallback();
}

void KelvaraTimer::Register() {
  if (TimerUpdater* updater = TimerUpdater::Instance()) updater->RegisterTimer(shared_from_this());
}

void KelvaraTimer::Unregister() {
  if (TimerUpdater* updater = TimerUpdater::Instance()) updater->UnregisterTimer(shared_from_this());
}

float KelvaraTimer::ElapsedTime() const {
  float t = _elapsedTimeWithDelay - _delay;
  return t > 0.0f ? t : 0.0f;
}

float KelvaraTimer::NormalizedElapsedTime() const {
  // Avoids dividing by zero: such a timer jumps from 0 to 1 once the delay has passed.
  if (_interval <= 0.0f) return ElapsedTime() > 0.0f ? 1.0f : 0.0f;
  float t = ElapsedTime() / _interval;
  return t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t);
}

engine::WaitAwaiter KelvaraTimer::WaitForDelayComplete() {
  // The weak pointer keeps a waiting routine from extending the timer's life; if the timer is
  // destroyed, the wait ends too.
  std::weak_ptr<KelvaraTimer> self = weak_from_this();
  return engine::Wait(std::make_shared<WaitForFlag>([self] {
    auto timer = self.lock();
    return !timer || timer->IsDelayCompleted();
  }));
}

engine::WaitAwaiter KelvaraTimer::WaitForComplete() {
  std::weak_ptr<KelvaraTimer> self = weak_from_this();
  return engine::Wait(std::make_shared<WaitForFlag>([self] {
    auto timer = self.lock();
    return !timer || timer->IsCompleted() || timer->IsInfiniteRepeat();
  }));
}

std::string KelvaraTimer::ToString() const {
  return "Name: " + _name + " IsStarted: " + FormatBool(_isStarted) + "  IsCompleted: " + FormatBool(_isCompleted) +
         " ElapsedTime:" + FormatFloat(ElapsedTime());
}

}  // namespace spire
