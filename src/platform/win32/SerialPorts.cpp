#include "platform/SerialPorts.h"

#include <windows.h>

namespace uego::platform {

std::optional<std::string> OwnComPortName(int port)
{
    if (port < 1)
        return std::nullopt;
    return "COM" + std::to_string(port);
}

bool SerialLineGone(std::intptr_t handle)
{
    const HANDLE port = reinterpret_cast<HANDLE>(handle);
    if (port == INVALID_HANDLE_VALUE || port == nullptr)
        return true;
    // Asking for the modem lines fails once the device is gone (a USB adapter pulled); unlike
    // ClearCommError it leaves the port's error state for Qt to read.
    DWORD modemStatus = 0;
    return ::GetCommModemStatus(port, &modemStatus) == FALSE;
}

} // namespace uego::platform
