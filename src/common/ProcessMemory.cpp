#include "common/ProcessMemory.h"

#if __has_include(<malloc.h>)
#include <malloc.h>
#endif

void KeepLargeBlocksInHeap()
{
#if defined(M_MMAP_THRESHOLD)
    // Larger blocks (whole course maps, big pictures) still get mappings of their own, so
    // releasing them returns their memory at once.
    constexpr int MappedFrom = 1 << 20;
    mallopt(M_MMAP_THRESHOLD, MappedFrom);
#endif
}
