#pragma once
// Replaces the global operator new so a test can count the heap allocations a piece of work makes.
// The replacement is program-wide: include this header in exactly one source file of a test executable.
#include <atomic>
#include <cstdlib>
#include <new>

namespace testing_support {

namespace allocation_count {
inline std::atomic<bool> counting{false};
inline std::atomic<long> allocations{0};

inline void* Allocate(std::size_t size) {
  if (counting.load(std::memory_order_relaxed)) allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
}  // namespace allocation_count

// The number of heap allocations made while `work` runs.
template <class Work>
long AllocationsDuring(Work&& work) {
  allocation_count::allocations = 0;
  allocation_count::counting = true;
  work();
  allocation_count::counting = false;
  return allocation_count::allocations.load();
}

}  // namespace testing_support

void* operator new(std::size_t size) { return testing_support::allocation_count::Allocate(size); }
void* operator new[](std::size_t size) { return testing_support::allocation_count::Allocate(size); }
// The nothrow forms too (temporary buffers use them), so every block handed out is freed by the deletes below.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  try {
    return testing_support::allocation_count::Allocate(size);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept { return operator new(size, tag); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
