#pragma once
// Why QSerialPort failed to open a device on a POSIX system. Qt folds several of the system's
// answers into one error: a device this user may not open, a device held exclusively by
// another program (EBUSY) and a port whose lock file another program holds all come back as
// PermissionError. The errno of the call that failed and the device's own permissions tell
// them apart.

#include "PortFailure.h"

#include <QSerialPort>
#include <string>

namespace uego {

// What is known of a failed open.
struct FailedOpen
{
    QSerialPort::SerialPortError error = QSerialPort::UnknownError; // QSerialPort::error()
    // The errno of the system call that failed; 0 where Qt refused before any call on the
    // device (the port's lock file is held by another program, or cannot be made).
    int systemError = 0;
    // The errno with which the device refuses this user reading and writing; 0 if it does not.
    int accessError = 0;
};

PortFailure openFailureOf(const FailedOpen &open);

// Gathers FailedOpen right after `port.open()` failed on `device`; `openErrno` is errno as the
// open left it.
FailedOpen failedOpenOf(const QSerialPort &port, int openErrno, const std::string &device);

} // namespace uego
