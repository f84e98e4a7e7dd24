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

// One quiet try of the lost port: no beep, no failure text; the wait ends when it opens.
void TryLostPort(MonitorState &state, SerialLink &link, MonitorView &view)
{
    state.PortRetryCountdown = kPortRetryTicks;
    if (!link.OpenPort())
        return;
    state.WaitingForPort = false;
    state.PortOpen = true;
    view.SetStatusText(PortOpenText(link.ComPort()));
}

} // namespace

std::string PortLostText(int port)
{
    return "Com" + std::to_string(port) + " lost: waiting for it to come back";
}

void PortLost(MonitorState &state, SerialLink &link, MonitorView &view)
{
    if (!state.PortOpen || state.WaitingForPort)
        return; // only a port that was open is awaited
    state.WaitingForPort = true;
    state.PortRetryCountdown = kPortRetryTicks;
    // No device, no readings: the link counts as lost at once rather than after the
    // watchdog's grace, so neither the graph nor the log samples the time it is away.
    state.OnlineCountdown = 0;
    view.SetStatusText(PortLostText(link.ComPort()));
}

void RetryLostPort(MonitorState &state, SerialLink &link, MonitorView &view)
{
    if (!state.WaitingForPort)
        return;
    if (state.PortRetryCountdown > 1) {
        --state.PortRetryCountdown;
        return;
    }
    TryLostPort(state, link, view);
}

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
    if (state.WaitingForPort)
        TryLostPort(state, link, view);
    else
        OpenSelectedPort(state, link, view);
}

void SelectPort(int port, MonitorState &state, SerialLink &link, MonitorView &view)
{
    if (port < 1 || port > kPortCount)
        return;

    state.WaitingForPort = false;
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
