#pragma once
// Opening the selected port when the main window is activated, and moving the link to
// COM1..COM8 from the "Select Port" menu.

#include "MonitorView.h"
#include "SerialLink.h"

#include <optional>
#include <string>

namespace uego {

inline constexpr int kPortCount = 8;

std::string PortOpenText(int port); // "Com1 Port Open"
std::string PortFailText(int port); // "Error: could not open Com1"

// Opens the selected port and reports the outcome; true when the port is open.
bool OpenSelectedPort(SerialLink &link, MonitorView &view);

// The "Select Port" entry of `port`: closes the link, moves the check mark, opens the port.
// True when the port is open; nothing, and nothing done, for a port outside 1..8.
std::optional<bool> SelectPort(int port, SerialLink &link, MonitorView &view);

} // namespace uego
