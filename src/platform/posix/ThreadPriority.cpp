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
    // privilege. The process's is its first thread's, whose id is the process's. A failure
    // leaves the thread as it was, which is no worse.
    const auto thread = static_cast<id_t>(::syscall(SYS_gettid));
    errno = 0;
    const int process = ::getpriority(PRIO_PROCESS, static_cast<id_t>(::getpid()));
    const int nice = errno == 0 ? ::getpriority(PRIO_PROCESS, thread) : 0;
    if (errno == 0 && nice < std::min(process + 10, 19))
        ::setpriority(PRIO_PROCESS, thread, std::min(process + 10, 19));
}

} // namespace uego::platform
