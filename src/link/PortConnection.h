#pragma once
// Opening the selected port when the main window is activated, and moving the link to
// COM1..COM8 from the "Select Port" menu.

#include "app/MonitorState.h"
#include "app/MonitorView.h"
#include "link/SerialLink.h"

#include <string>

namespace uego {

inline constexpr int kPortCount = 8;

std::string PortOpenText(int port); // "Com1 Port Open"
std::string PortFailText(int port); // "Error: could not open Com1"

// The main window's activation: open the selected port, report the outcome.
void OpenComms(MonitorState &state, SerialLink &link, MonitorView &view);

// The "Select Port" entry of `port` (1..8).
void SelectPort(int port, MonitorState &state, SerialLink &link, MonitorView &view);

} // namespace uego
