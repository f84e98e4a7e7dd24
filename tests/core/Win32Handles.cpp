#include "LogTestSupport.h"

#include <cstdint>
#include <windows.h>

namespace uego::test {

// Counted by asking for each handle value in turn: GetProcessHandleCount is not reliable
// everywhere (Wine answers 0). Handle values are multiples of 4 and are handed out from the
// lowest free one, so a test program's handles all lie far below the limit here.
int openDescriptorCount()
{
    int count = 0;
    for (std::uintptr_t value = 4; value < (1u << 14); value += 4) {
        DWORD flags = 0;
        if (::GetHandleInformation(reinterpret_cast<HANDLE>(value), &flags))
            ++count;
    }
    return count;
}

} // namespace uego::test
