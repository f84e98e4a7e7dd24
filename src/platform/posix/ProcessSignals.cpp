#include "platform/ProcessSignals.h"

#include <csignal>

namespace uego::platform {

void ignoreBrokenPipe()
{
    // The write then fails with EPIPE.
    std::signal(SIGPIPE, SIG_IGN);
}

} // namespace uego::platform
