#pragma once
// The serial port as the user chooses it: opened when the main window is activated, moved to
// COM1..COM8 from the "Select Port" menu, and, when its device goes away, tried again
// quietly until it comes back or the user chooses a port.

#include "MonitorView.h"
#include "PortFailure.h"
#include "SerialLink.h"

#include <string>

namespace uego {

inline constexpr int kPortCount = 8;

std::string PortOpenText(int port); // "Com1 Port Open"
// "Error: could not open Com1", and the reason: "Error: could not open Com1 — no such port".
std::string PortFailText(int port, PortFailure reason = PortFailure::Unknown);
std::string PortLostText(int port); // "Com1 lost: waiting for it to come back"

class PortConnection
{
public:
    // A lost port is tried again every fourth tick of the 250 ms watchdog: about once a second.
    static constexpr int kRetryTicks = 4;

    // The main window's activation: open the selected port, report the outcome. While a lost
    // port is awaited, this is one more quiet try of it.
    void Activate(SerialLink &link, MonitorView &view);
    // The "Select Port" entry of `port` (1..8): closes the link, moves the check mark, opens
    // the port. Ends any wait for a lost port. Nothing for a port outside 1..8.
    void Select(int port, SerialLink &link, MonitorView &view);
    // The link closed the open port because its device went away (a USB adapter dropped off
    // the bus, a hang-up). The same port is then tried again by RetryTick, without a beep,
    // until it opens or the user chooses a port. Meanwhile the port counts as open for the
    // readout and the sample tick, which see a silent line. True when the wait begins (the
    // port was open and not yet awaited).
    bool Lost(SerialLink &link, MonitorView &view);
    // One tick of the 250 ms watchdog: while a lost port is awaited, every fourth tick tries it.
    void RetryTick(SerialLink &link, MonitorView &view);

    // The last attempt to open the port succeeded (a lost port still counts as open).
    bool Open() const { return m_open; }
    bool WaitingForPort() const { return m_waiting; }

private:
    void OpenSelected(SerialLink &link, MonitorView &view);
    void TryLost(SerialLink &link, MonitorView &view);

    bool m_open = false;
    bool m_waiting = false;
    int m_retryCountdown = 0; // watchdog ticks to the next try of the lost port
};

} // namespace uego
