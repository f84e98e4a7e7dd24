#pragma once
// What the monitor's logic needs of a serial port: choosing, opening and closing it. The
// bytes the port receives do not come through here: the link reads them as they arrive and
// the window hands them to Monitor::onBytesArrived, stamped with the time they were read.
// The Qt implementation is QtSerialLink; tests use stand-ins.

#include "PortFailure.h"

namespace uego {

class SerialLink
{
public:
    virtual ~SerialLink() = default;

    // Port number 1..8 (COM1..COM8). Takes effect at the next OpenPort.
    virtual void setComPort(int port) = 0;
    virtual int comPort() const = 0;

    // Opens the selected port; bytes are read from then on. True when the port is open
    // afterwards; on a port that is already open, true at once with the data flow undisturbed.
    virtual bool openPort() = 0;
    // Closes the port; nothing when no port is open.
    virtual void closePort() = 0;
    // Why the last OpenPort that returned false failed.
    virtual PortFailure openFailure() const = 0;
};

} // namespace uego
