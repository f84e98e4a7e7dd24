#include "platform/LargeMemory.h"

#include <cstdint>
#include <sys/mman.h>

namespace uego::platform {

namespace {

constexpr std::uintptr_t kLargePage = 2 << 20;

} // namespace

std::size_t largePageBytes()
{
#if defined(__linux__) && defined(MADV_HUGEPAGE)
    return kLargePage;
#else
    return 0;
#endif
}

void adviseLargePages(void *data, std::size_t bytes)
{
#if defined(__linux__) && defined(MADV_HUGEPAGE)
    // Only the whole large pages within the range: the advice applies to pages, and the range
    // may be the middle of a heap block.
    const auto from = reinterpret_cast<std::uintptr_t>(data);
    const std::uintptr_t start = (from + kLargePage - 1) & ~(kLargePage - 1);
    const std::uintptr_t end = (from + bytes) & ~(kLargePage - 1);
    // A failure (an older kernel, large pages turned off) leaves the memory as it was.
    if (end > start)
        ::madvise(reinterpret_cast<void *>(start), end - start, MADV_HUGEPAGE);
#else
    (void)data;
    (void)bytes;
#endif
}

} // namespace uego::platform
