/*
 * Lowers the calling thread to below-normal priority, ignoring any failure.
 */
#include "platform/ThreadPriority.h"

#include <windows.h>

namespace uego::platform {

void lowerThisThreadsPriority()
{
    ::SetThreadPriority(::GetCurrentThread(), THREAD_PRIORITY_BELOW_NORMAL);
}

} // namespace uego::platform
