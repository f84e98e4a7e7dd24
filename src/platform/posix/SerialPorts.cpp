/*
 * Polls the descriptor without waiting; a hang-up, an error or an invalid descriptor means gone, a
 * failed poll does not.
 */
#include "platform/SerialPorts.h"

#include <poll.h>

namespace uego::platform {

bool serialLineGone(std::intptr_t handle)
{
    const int fd = static_cast<int>(handle);
    if (fd < 0)
        return true;
    pollfd pfd{fd, POLLIN, 0};
    if (::poll(&pfd, 1, 0) < 0)
        return false;
    return (pfd.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0;
}

} // namespace uego::platform
