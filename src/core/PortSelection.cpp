/*
 * Switches the link to another port and reports each attempt in the status text; a failed opening
 * also beeps. Changing port ends in the same opening routine that serves the port already
 * selected, so both report alike.
 */
#include "PortSelection.h"

namespace uego {

std::string PortOpenText(int port)
{
    return "Com" + std::to_string(port) + " Port Open";
}

std::string PortFailText(int port)
{
    return "Error: could not open Com" + std::to_string(port);
}

bool OpenSelectedPort(SerialLink &link, MonitorView &view)
{
    const bool opened = link.OpenPort();
    const int port = link.ComPort();
    if (opened) {
        view.SetStatusText(PortOpenText(port));
    } else {
        view.SetStatusText(PortFailText(port));
        view.Beep();
    }
    return opened;
}

std::optional<bool> SelectPort(int port, SerialLink &link, MonitorView &view)
{
    if (port < 1 || port > kPortCount)
        return std::nullopt;

    view.SetStatusText("Change Com Port");
    // Closed while the link still holds the old number; the new one is set just before opening.
    link.ClosePort();

    // The chosen entry first, then the others in order.
    view.SetPortChecked(port, true);
    for (int entry = 1; entry <= kPortCount; ++entry)
        if (entry != port)
            view.SetPortChecked(entry, false);

    link.SetComPort(port);
    return OpenSelectedPort(link, view);
}

} // namespace uego
