#include "common/ProcessMemory.h"

#if __has_include(<malloc.h>)
#include <malloc.h>
#endif
#include <cstddef>
#include <cstdint>
#include <sys/mman.h>
#include <unistd.h>

namespace {

#if defined(__GLIBC__) && defined(M_MMAP_THRESHOLD) && defined(M_TOP_PAD) && defined(MADV_HUGEPAGE)

constexpr std::uintptr_t HugePage = std::uintptr_t(2) << 20;
// Larger blocks (whole course maps, big pictures) still get mappings of their own, so releasing
// them returns their memory at once.
constexpr int MappedFrom = 1 << 20;
// glibc's own padding of the heap's top, for when the huge page is not had.
constexpr int DefaultTopPad = 128 << 10;

// The block that pads the heap up to the huge page. Only its header is ever touched, so it costs
// address space, not memory; it stays for the whole run.
void* padding = nullptr;

// Where the heap's free top begins: glibc reports the top's size as the main arena's keepcost.
std::uintptr_t HeapTop()
{
    return reinterpret_cast<std::uintptr_t>(sbrk(0)) - mallinfo2().keepcost;
}

std::uintptr_t HeapEnd()
{
    return reinterpret_cast<std::uintptr_t>(sbrk(0));
}

void StartHeapOnHugePage()
{
    // The heap grows and keeps its top in huge-page steps, so trimming never cuts into the page.
    mallopt(M_TOP_PAD, int(HugePage));
    const std::uintptr_t top = HeapTop();
    const std::uintptr_t boundary = (top + 64 + HugePage - 1) & ~(HugePage - 1);
    // The top's header goes just below the boundary: a page touched in the range before the
    // advice would leave the range in small pages.
    const std::uintptr_t newTop = boundary - 2 * sizeof(std::size_t);
    // Neither the gap nor the page may get a mapping of its own.
    mallopt(M_MMAP_THRESHOLD, int(2 * HugePage));
    // A block takes its size plus one size word, which rounds to the whole gap.
    padding = malloc(newTop - top - sizeof(std::size_t));
    if (HeapEnd() < boundary + HugePage)
        free(malloc(HugePage)); // grows the heap over the page; its top stays
    mallopt(M_MMAP_THRESHOLD, MappedFrom);
    const bool padded = padding && HeapTop() == newTop && HeapEnd() >= boundary + HugePage;
    if (!padded || madvise(reinterpret_cast<void*>(boundary), HugePage, MADV_HUGEPAGE) != 0) {
        free(padding); // another allocator, or no huge pages: the heap stays as it was
        padding = nullptr;
        mallopt(M_TOP_PAD, DefaultTopPad);
    }
}

#endif

} // namespace

void PrepareHeapForStartUp()
{
#if defined(__GLIBC__) && defined(M_MMAP_THRESHOLD) && defined(M_TOP_PAD) && defined(MADV_HUGEPAGE)
    mallopt(M_MMAP_THRESHOLD, MappedFrom);
    StartHeapOnHugePage();
#endif
}
