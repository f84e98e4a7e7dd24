#include "link/PortConnection.h"

namespace uego {

namespace {

// Reports the outcome of an open attempt on the selected port.
void OpenSelectedPort(MonitorState &state, SerialLink &link, MonitorView &view)
{
    const bool opened = link.OpenPort();
    const int port = link.ComPort();
    if (opened) {
        view.SetStatusText(PortOpenText(port));
        state.PortOpen = true;
    } else {
        view.SetStatusText(PortFailText(port));
        view.Beep();
        state.PortOpen = false;
    }
}

} // namespace

std::string PortOpenText(int port)
{
    return "Com" + std::to_string(port) + " Port Open";
}

std::string PortFailText(int port)
{
    return "Error: could not open Com" + std::to_string(port);
}

void OpenComms(MonitorState &state, SerialLink &link, MonitorView &view)
{
    OpenSelectedPort(state, link, view);
}

void SelectPort(int port, MonitorState &state, SerialLink &link, MonitorView &view)
{
    if (port < 1 || port > kPortCount)
        return;

    view.SetStatusText("Change Com Port");
    link.ClosePort();

    view.SetChecked(PortMenuItem(port), true);
    for (int entry = 1; entry <= kPortCount; ++entry)
        if (entry != port)
            view.SetChecked(PortMenuItem(entry), false);

    link.SetComPort(port);
    OpenSelectedPort(state, link, view);
}

} // namespace uego
