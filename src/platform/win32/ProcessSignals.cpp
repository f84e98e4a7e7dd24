#include "platform/ProcessSignals.h"

namespace uego::platform {

void IgnoreBrokenPipe()
{
    // Nothing to do: Windows raises no signal for it. WriteFile fails instead
    // (ERROR_BROKEN_PIPE, or ERROR_NO_DATA for a named pipe).
}

} // namespace uego::platform
