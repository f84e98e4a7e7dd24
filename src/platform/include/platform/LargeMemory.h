#pragma once
// Memory for a large array that is written once from end to end (a long run's records read for
// review).

#include <cstddef>

namespace uego::platform {

// Asks the system to back [data, data + bytes) with large pages where it can: a few hundred
// faults in place of tens of thousands as a long array is first written, and no more memory
// than it fills. (Linux: transparent huge pages for the whole 2 MB pages inside the range;
// elsewhere nothing.)
void adviseLargePages(void *data, std::size_t bytes);

// The size of a large page, where the system gives them as adviseLargePages asks (a block that
// begins on one can be large pages from its first byte); 0 where it does not.
std::size_t largePageBytes();

} // namespace uego::platform
