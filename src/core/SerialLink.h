#pragma once
// What the monitor needs of a serial port. The Qt implementation is QtSerialLink;
// tests use scripted stand-ins.

#include "PortFailure.h"

#include <cstdint>

namespace uego {

class SerialLink
{
public:
    virtual ~SerialLink() = default;

    // Port number 1..8 (COM1..COM8). Takes effect at the next OpenPort.
    virtual void SetComPort(int port) = 0;
    virtual int ComPort() const = 0;

    // Opens the selected port and starts the poll. True when the port is open afterwards;
    // on a port that is already open, true at once with the data flow undisturbed.
    virtual bool OpenPort() = 0;
    // Stops the poll and closes the port; nothing when no port is open.
    virtual void ClosePort() = 0;
    virtual bool Connected() const = 0;
    // Why the last OpenPort that returned false failed.
    virtual PortFailure OpenFailure() const = 0;

    // Raise and lower the hold count; a poll does nothing while it is above zero.
    virtual void HoldPolling() = 0;
    virtual void ResumePolling() = 0;

    // Takes one waiting byte and returns true; when none is waiting, waits on the calling
    // thread until one arrives or until just over the input time-out (50 ms) has passed, then
    // returns false and leaves `byte` untouched.
    virtual bool ReadOneByte(std::uint8_t &byte) = 0;

    // Discards unread input and/or unsent output; nothing when no port is open.
    virtual void PurgeBuffers(bool input, bool output) = 0;
};

} // namespace uego
