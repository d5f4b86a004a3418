#pragma once
// Counts the heap allocations a piece of work makes. Linking this replaces the program's global
// operator new, which costs the other tests of the binary one relaxed load per allocation.
namespace testing_support {

void StartCountingAllocations();
// The allocations made since the matching start.
long StopCountingAllocations();

// The number of heap allocations made while `work` runs.
template <class Work>
long AllocationsDuring(Work&& work) {
  StartCountingAllocations();
  work();
  return StopCountingAllocations();
}

}  // namespace testing_support
