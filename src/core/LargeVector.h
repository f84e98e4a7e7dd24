#pragma once
// Room for a long array written once from end to end: a long run's records as the review reads
// them, or its plot's points.

#include "platform/LargeMemory.h"

#include <cstddef>
#include <vector>

namespace uego {

// Reserves room for `count` elements, backed by large pages where the system has them.
template <class T> void reserveLarge(std::vector<T> &vector, std::size_t count)
{
    vector.reserve(count);
    platform::adviseLargePages(vector.data(), vector.capacity() * sizeof(T));
}

} // namespace uego
