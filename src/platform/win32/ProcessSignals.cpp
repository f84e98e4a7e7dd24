#include "platform/ProcessSignals.h"

namespace uego::platform {

void ignoreBrokenPipe()
{
    // Nothing to do: Windows raises no signal for it. WriteFile fails instead
    // (ERROR_NO_DATA or ERROR_BROKEN_PIPE).
}

} // namespace uego::platform
