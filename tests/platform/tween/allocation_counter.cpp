// Replaces the global allocator of this test binary to count allocations.
#include <cstddef>
#include <cstdlib>
#include <new>

namespace {
size_t g_allocations = 0;
}

size_t AllocationCount() { return g_allocations; }

void* operator new(size_t size) {
  ++g_allocations;
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, size_t) noexcept { std::free(p); }
