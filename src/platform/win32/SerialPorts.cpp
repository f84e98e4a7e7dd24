#include "platform/SerialPorts.h"

#include <windows.h>

namespace uego::platform {

bool serialLineGone(std::intptr_t handle)
{
    const HANDLE port = reinterpret_cast<HANDLE>(handle);
    if (port == INVALID_HANDLE_VALUE || port == nullptr)
        return true;
    // Once the device is gone (a USB adapter pulled, under Wine the far end of a pseudo-terminal
    // closed) the port cannot report its state. A port that cannot report it at all
    // (ERROR_NOT_SUPPORTED) is still there. The modem lines are no test: Wine cannot report
    // them for a pseudo-terminal even while it works.
    DWORD errors = 0;
    COMSTAT status{};
    return ::ClearCommError(port, &errors, &status) == FALSE &&
           ::GetLastError() != ERROR_NOT_SUPPORTED;
}

} // namespace uego::platform
