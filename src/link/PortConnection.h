#pragma once
// Opening the selected port when the main window is activated, and moving the link to
// COM1..COM8 from the "Select Port" menu.

#include "app/MonitorState.h"
#include "app/MonitorView.h"
#include "link/SerialLink.h"

#include <cstdint>
#include <string>

namespace uego {

inline constexpr int kPortCount = 8;

// A lost port is tried again every fourth tick of the 250 ms watchdog: about once a second.
inline constexpr std::int32_t kPortRetryTicks = 4;

std::string PortOpenText(int port); // "Com1 Port Open"
std::string PortFailText(int port); // "Error: could not open Com1"
std::string PortLostText(int port); // "Com1 lost: waiting for it to come back"

// The main window's activation: open the selected port, report the outcome. While a lost
// port is awaited, this is one more quiet try of it.
void OpenComms(MonitorState &state, SerialLink &link, MonitorView &view);

// The "Select Port" entry of `port` (1..8). Ends any wait for a lost port.
void SelectPort(int port, MonitorState &state, SerialLink &link, MonitorView &view);

// The serial component closed the open port because its device went away (a USB adapter
// dropped off the bus, a hang-up). The same port is then tried again by RetryLostPort, without
// a beep, until it opens or the user chooses a port. Meanwhile the port counts as open for the
// readout and the sample clock, which see a silent line whose link is already lost.
void PortLost(MonitorState &state, SerialLink &link, MonitorView &view);

// One tick of the 250 ms timer: while a lost port is awaited, every fourth tick tries it.
void RetryLostPort(MonitorState &state, SerialLink &link, MonitorView &view);

} // namespace uego
