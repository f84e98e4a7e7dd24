#pragma once
// The latest reading together with what the monitor knows of the line it came from, as the
// readout judges it. The lean alarm, the gauge and its trend strip take their readings from
// here, so that all of them agree on what counts as received.

#include "Reading.h"

namespace uego {

struct LiveReading
{
    Reading reading;          // the readout's latest good reading (Readout::latest())
    bool readoutLive = false; // the readout is live (Readout::live())
    // The watchdog has not run out (LinkWatchdog::remaining() > 0); it is first fed by the
    // first good frame, so this is false until something is received.
    bool linkAlive = false;
    bool portOpen = false; // a port is in use (PortConnection::inUse())
    // The supply is low: the readout's LOW VOLTS lamp is lit (its threshold and hysteresis
    // are the readout's own, ReadoutState::lowVoltsLamp).
    bool lowSupply = false;

    // Nothing comes from the controller: no port, a silent or lost link, or nothing received.
    bool noSignal() const { return !portOpen || !linkAlive; }
    // The controller is there and warming up: its frames carry no reading.
    bool warmingUp() const { return !noSignal() && reading.warmingUp; }
    // A mixture received from the controller: a good frame outside warm-up, with the link
    // alive and the readout live. Nothing else is shown as a number, sampled or alarmed on.
    bool counts() const { return !noSignal() && !reading.warmingUp && readoutLive; }
};

} // namespace uego
