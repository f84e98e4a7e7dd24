/*
 * Counts the kernel handles this process holds, or returns -1 if Windows refuses.
 */
#include "LogTestSupport.h"

#include <windows.h>

namespace uego::test {

int OpenDescriptorCount()
{
    DWORD count = 0;
    if (!::GetProcessHandleCount(::GetCurrentProcess(), &count))
        return -1;
    return static_cast<int>(count);
}

} // namespace uego::test
