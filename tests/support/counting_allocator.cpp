/*
 * Replaces the global new and delete with malloc and free and counts the calls to new between
 * start and stop. The flag and the counter are shared by the whole program, so allocations of
 * other threads count too, and two measurements must not overlap.
 */
#include "support/counting_allocator.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace testing_support {

namespace {
std::atomic<bool> g_counting{false};
std::atomic<long> g_allocations{0};

void* Allocate(std::size_t size) {
  if (g_counting.load(std::memory_order_relaxed)) g_allocations.fetch_add(1, std::memory_order_relaxed);
  // malloc may answer a size of 0 with null, which would look like exhausted memory here, so one
  // byte is requested.
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
}  // namespace

void StartCountingAllocations() {
  // Zeroed before the flag goes up, so no counted allocation is wiped.
  g_allocations = 0;
  g_counting = true;
}

long StopCountingAllocations() {
  g_counting = false;
  return g_allocations.load();
}

}  // namespace testing_support

void* operator new(std::size_t size) { return testing_support::Allocate(size); }
void* operator new[](std::size_t size) { return testing_support::Allocate(size); }
// The nothrow forms too (temporary buffers use them), so every block handed out is freed by the deletes below.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  // An exception leaving a noexcept function would end the program.
  try {
    return testing_support::Allocate(size);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept { return operator new(size, tag); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
