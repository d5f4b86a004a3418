#pragma once
// List helpers over the shared seeded generator (so `--seed` repeats shuffles and picks).
#include <concepts>
#include <cstddef>
#include <utility>
#include <vector>

#include "platform/core/random.h"

namespace spire::ListUtility {

// Calls `action(item)` or `action(item, index)` for indices [startIndex, endIndex), the end clamped to the
// count taken at the start; items appended meanwhile are not visited, each item is read when its turn
// comes, and the walk stops if the list has shrunk below the next index.
template <class T, class Action>
void Iterate(std::vector<T>& list, size_t startIndex, size_t endIndex, Action&& action) {
  size_t end = std::min(endIndex, list.size());
  for (size_t i = startIndex; i < end && i < list.size(); ++i) {
    if constexpr (std::invocable<Action&, T&, size_t>)
      action(list[i], i);
    else
      action(list[i]);
  }
}

template <class T, class Action>
void Iterate(std::vector<T>& list, Action&& action) {
  Iterate(list, 0, list.size(), std::forward<Action>(action));
}

// Fisher-Yates: for n from the count down to 2, swap the items at n - 1 and a uniform j in [0, n).
template <class T>
void Shuffle(std::vector<T>& list) {
  for (size_t n = list.size(); n > 1; --n) {
    size_t j = static_cast<size_t>(engine::Random::Range(0, static_cast<int>(n)));
    std::swap(list[n - 1], list[j]);
  }
}

// The item at a uniform random index; the list must not be empty.
template <class T>
const T& GetRandomValue(const std::vector<T>& list) {
  return list[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(list.size())))];
}

}  // namespace spire::ListUtility
