/*
 * Counts finished plays and redraws one terminal line in place. The constructor shows the empty
 * bar, Advance is called once per play whether it succeeded or not, and Finish ends the line.
 */
#include "app/balance_progress.h"

#include <unistd.h>

#include <string>

namespace spire {

namespace {
constexpr int kBarWidth = 30;
// Redrawing for every play of a fast run would cost more terminal output than the plays are worth.
constexpr auto kRedrawPeriod = std::chrono::milliseconds(100);
}  // namespace

BalanceProgress::BalanceProgress(size_t total, std::FILE* out)
    : _total(total), _out(out), _enabled(isatty(fileno(out))), _start(std::chrono::steady_clock::now()) {
  if (_enabled) Draw();
}

void BalanceProgress::Advance() {
  ++_done;
  // The last play is drawn whatever the period says, so the bar ends full.
  if (_enabled && (std::chrono::steady_clock::now() - _lastDraw >= kRedrawPeriod || _done == _total)) Draw();
}

void BalanceProgress::Finish() {
  if (_enabled) std::fputc('\n', _out);
}

void BalanceProgress::Draw() {
  _lastDraw = std::chrono::steady_clock::now();
  const double elapsed = std::chrono::duration<double>(_lastDraw - _start).count();
  const double rate = elapsed > 0.0 ? _done / elapsed : 0.0;
  // Whole-number division rounds down: 7 of 20 plays fill 10 of 30 cells. A total of zero shows a
  // full bar.
  const int filled = _total ? static_cast<int>(kBarWidth * _done / _total) : kBarWidth;
  std::string bar(filled, '#');
  bar.resize(kBarWidth, '.');
  std::string left = "--:--";
  if (rate > 0.0) {
    // Assumes the average rate so far holds: 90 plays at 4 per second are 22.5, shown as 0:23.
    const long seconds = static_cast<long>((_total - _done) / rate + 0.5);
    char text[32];
    std::snprintf(text, sizeof text, "%ld:%02ld", seconds / 60, seconds % 60);
    left = text;
  }
  std::fprintf(_out, "\r[%s] %zu/%zu plays  %.1f plays/s  %s left ", bar.c_str(), _done, _total, rate, left.c_str());
  std::fflush(_out);
}

}  // namespace spire
