#pragma once
// The serial port as the user chooses it: opened when the main window is activated, moved to
// COM1..COM8 from the "Select Port" menu, and, when its device goes away, tried again
// quietly until it comes back or the user chooses a port. It owns the port's status text and
// the menu's check mark.

#include "LinkWatchdog.h"
#include "MonitorView.h"
#include "PortFailure.h"
#include "SerialLink.h"

#include <string>

namespace uego {

inline constexpr int kPortCount = 8;

std::string portOpenText(int port); // "Com1 Port Open"
// "Error: could not open Com1", and the reason: "Error: could not open Com1 — no such port".
std::string portFailText(int port, PortFailure reason = PortFailure::Unknown);
std::string portLostText(int port); // "Com1 lost: waiting for it to come back"

class PortConnection
{
public:
    // A lost port is tried again about once a second: every fourth watchdog tick.
    static constexpr int kRetryTicks = 1000 / kWatchdogTickMs;

    // The main window's activation: open the selected port, report the outcome. While a lost
    // port is awaited, this is one more quiet try of it.
    void activate(SerialLink &link, UserDialogs &dialogs);
    // The "Select Port" entry of `port` (1..8): closes the link, moves the check mark, opens
    // the port. Ends any wait for a lost port. Nothing for a port outside 1..8.
    void choose(int port, SerialLink &link, UserDialogs &dialogs);
    // The link closed the open port because its device went away (a USB adapter dropped off
    // the bus, a hang-up). The same port is then tried again by retryTick, without a beep,
    // until it opens or the user chooses a port. Meanwhile the port stays in use for the
    // readout and the sample tick, which see a silent line. True when the wait begins (the
    // port was in use and not yet awaited).
    bool lost(SerialLink &link);
    // One watchdog tick: while a lost port is awaited, every fourth tick tries it.
    void retryTick(SerialLink &link);

    // The port was opened and not given up since: its line is read, and so is a lost
    // port's while it is awaited. False after a failed open.
    bool inUse() const { return m_inUse; }
    bool waitingForPort() const { return m_waiting; }
    const PortState &state() const { return m_state; }

private:
    void openChosen(SerialLink &link, UserDialogs &dialogs);
    void tryLost(SerialLink &link);
    void report(const std::string &text);

    PortState m_state;
    bool m_inUse = false;
    bool m_waiting = false;
    int m_retryCountdown = 0; // watchdog ticks to the next try of the lost port
};

} // namespace uego
