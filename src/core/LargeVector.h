#pragma once
// Room for a long array written once from end to end: a long run's records as the review reads
// them, or its plot's points.

#include "platform/LargeMemory.h"

#include <cstddef>
#include <new>
#include <vector>

namespace uego {

// Allocates a block of a large page or more on a large page, advised to be large pages where
// the system has them: all of it can be, from its first byte, and a few hundred faults take
// the place of tens of thousands as it is first written.
template <class T> class LargePageAllocator
{
public:
    using value_type = T;

    LargePageAllocator() = default;
    template <class U> LargePageAllocator(const LargePageAllocator<U> &) noexcept {}

    T *allocate(std::size_t count)
    {
        const std::size_t bytes = count * sizeof(T);
        if (!large(bytes))
            return static_cast<T *>(::operator new(bytes));
        void *data = ::operator new(bytes, std::align_val_t(platform::largePageBytes()));
        platform::adviseLargePages(data, bytes);
        return static_cast<T *>(data);
    }
    void deallocate(T *data, std::size_t count) noexcept
    {
        if (large(count * sizeof(T)))
            ::operator delete(data, std::align_val_t(platform::largePageBytes()));
        else
            ::operator delete(data);
    }
    friend bool operator==(const LargePageAllocator &, const LargePageAllocator &) { return true; }

private:
    static bool large(std::size_t bytes)
    {
        const std::size_t page = platform::largePageBytes();
        return page != 0 && bytes >= page;
    }
};

template <class T> using LargeVector = std::vector<T, LargePageAllocator<T>>;

} // namespace uego
