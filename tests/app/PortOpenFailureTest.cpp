// Why a port would not open, from what QSerialPort and the system report.
#include "PortOpenFailure.h"

#include <QSerialPort>
#include <cerrno>
#include <gtest/gtest.h>

namespace uego {
namespace {

// Checks openFailureOf against a table, with no port opened: each row pairs the error values of a
// failed open with the reason expected from them.
struct FailureCase
{
    const char *name;
    // Qt's error alone does not settle the reason. PermissionError with EACCES or EPERM means
    // PermissionDenied, with EBUSY InUse; with 0 it is InUse, unless the device's own check gave
    // EACCES, since then a freed lock would not help. Likewise UnknownError is NoSuchPort with
    // ENXIO but Unknown with EISDIR.
    FailedOpen open;
    PortFailure reason;
};

// {QSerialPort::error(), errno of the failed call (0: refused at the lock file), errno of the
// device's own permission check}
const FailureCase kFailures[] = {
    {"device node gone",
     {QSerialPort::DeviceNotFoundError, ENOENT, ENOENT},
     PortFailure::NoSuchPort},
    {"no device behind the node",
     {QSerialPort::DeviceNotFoundError, ENODEV, 0},
     PortFailure::NoSuchPort},
    {"no such device or address", {QSerialPort::UnknownError, ENXIO, 0}, PortFailure::NoSuchPort},
    {"device not for this user",
     {QSerialPort::PermissionError, EACCES, EACCES},
     PortFailure::PermissionDenied},
    {"open refused though the mode bits allow it",
     {QSerialPort::PermissionError, EACCES, 0},
     PortFailure::PermissionDenied},
    {"operation not permitted",
     {QSerialPort::PermissionError, EPERM, 0},
     PortFailure::PermissionDenied},
    {"open exclusively elsewhere", {QSerialPort::PermissionError, EBUSY, 0}, PortFailure::InUse},
    {"lock file held by another program", {QSerialPort::PermissionError, 0, 0}, PortFailure::InUse},
    {"lock file held, device not for this user",
     {QSerialPort::PermissionError, 0, EACCES},
     PortFailure::PermissionDenied},
    {"input/output error", {QSerialPort::ResourceError, EIO, 0}, PortFailure::Unknown},
    {"not a terminal", {QSerialPort::UnsupportedOperationError, ENOTTY, 0}, PortFailure::Unknown},
    {"a folder", {QSerialPort::UnknownError, EISDIR, 0}, PortFailure::Unknown},
    {"nothing known", {QSerialPort::UnknownError, 0, 0}, PortFailure::Unknown},
};

TEST(PortOpenFailure, ReasonFromQtsErrorAndTheSystems)
{
    for (const FailureCase &c : kFailures) {
        SCOPED_TRACE(c.name);
        // EXPECT rather than ASSERT, so one wrong row does not hide those after it; the trace
        // gives the row's name.
        EXPECT_EQ(openFailureOf(c.open), c.reason);
    }
}

} // namespace
} // namespace uego
