#pragma once
// The progress bar of a balance run on the terminal: plays done, their rate and the time left.
#include <chrono>
#include <cstdio>

namespace spire {

class BalanceProgress {
 public:
  // Draws on `out` only when it is a terminal, so logs and pipes get no carriage returns.
  BalanceProgress(size_t total, std::FILE* out);
  void Advance();
  // Leaves the finished bar on its own line.
  void Finish();

 private:
  void Draw();

  size_t _total;
  size_t _done = 0;
  std::FILE* _out;
  bool _enabled;
  std::chrono::steady_clock::time_point _start;
  std::chrono::steady_clock::time_point _lastDraw;
};

}  // namespace spire
