#include "WindowsPortFailure.h"

namespace uego {

PortFailure portFailureOfWindowsError(int error)
{
    // The codes are Windows' own (winerror.h); they are spelled out here so that the core
    // builds and is tested on every system.
    switch (error) {
    case 2:    // ERROR_FILE_NOT_FOUND: no such COM name
    case 3:    // ERROR_PATH_NOT_FOUND
    case 1167: // ERROR_DEVICE_NOT_CONNECTED: the name is there, its device is not
        return PortFailure::NoSuchPort;
    case 5:  // ERROR_ACCESS_DENIED: another program has the port open
    case 32: // ERROR_SHARING_VIOLATION
        return PortFailure::InUse;
    default:
        return PortFailure::Unknown;
    }
}

} // namespace uego
