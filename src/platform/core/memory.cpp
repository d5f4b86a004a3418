/*
 * Asks the C library's allocator to release unused heap memory, keeping no padding.
 */
#include "platform/core/memory.h"

#include <malloc.h>

namespace engine {

void Memory::ReturnFreePages() { malloc_trim(0); }

}  // namespace engine
