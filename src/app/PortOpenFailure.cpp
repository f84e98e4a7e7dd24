#include "PortOpenFailure.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace uego {

namespace {

bool isPermissionError(int error)
{
    return error == EACCES || error == EPERM;
}

} // namespace

PortFailure openFailureOf(const FailedOpen &open)
{
    if (open.error == QSerialPort::DeviceNotFoundError)
        return PortFailure::NoSuchPort;
    switch (open.systemError) {
    case ENOENT:
    case ENODEV:
    case ENXIO: // a device node without its device (Qt reports it as UnknownError)
        return PortFailure::NoSuchPort;
    case EBUSY: // the device is open exclusively (TIOCEXCL) elsewhere
        return PortFailure::InUse;
    case EACCES:
    case EPERM:
        return PortFailure::PermissionDenied;
    default:
        break;
    }
    if (open.error == QSerialPort::PermissionError && open.systemError == 0) {
        // Refused at the port's lock file, before the device was tried. If the device itself
        // would let this user in, another program holds the lock.
        return isPermissionError(open.accessError) ? PortFailure::PermissionDenied
                                                   : PortFailure::InUse;
    }
    return PortFailure::Unknown;
}

FailedOpen failedOpenOf(const QSerialPort &port, int openErrno, const std::string &device)
{
    FailedOpen open;
    open.error = port.error();
    // Where a system call failed, QSerialPort's error text is the system's text for its errno;
    // its own refusals have texts of their own.
    if (openErrno != 0 && port.errorString() == qt_error_string(openErrno))
        open.systemError = openErrno;
    if (::faccessat(AT_FDCWD, device.c_str(), R_OK | W_OK, AT_EACCESS) != 0)
        open.accessError = errno;
    return open;
}

} // namespace uego
