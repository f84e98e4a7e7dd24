#include "platform/LargeMemory.h"

namespace uego::platform {

// Windows gives large pages only to a process holding the "lock pages in memory" privilege:
// ordinary pages it is.
void adviseLargePages(void *, std::size_t) {}

std::size_t largePageBytes()
{
    return 0;
}

} // namespace uego::platform
