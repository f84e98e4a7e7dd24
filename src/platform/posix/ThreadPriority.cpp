#include "platform/ThreadPriority.h"

#include <algorithm>
#include <cerrno>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace uego::platform {

void lowerThisThreadsPriority()
{
    // The nice value of this thread alone (its id, not the process's); raising it needs no
    // privilege. A failure leaves the thread as it was, which is no worse.
    const auto thread = static_cast<id_t>(::syscall(SYS_gettid));
    errno = 0;
    const int nice = ::getpriority(PRIO_PROCESS, thread);
    if (errno == 0)
        ::setpriority(PRIO_PROCESS, thread, std::min(nice + 10, 19));
}

} // namespace uego::platform
