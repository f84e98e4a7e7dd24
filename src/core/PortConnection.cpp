#include "PortConnection.h"

namespace uego {

std::string PortOpenText(int port)
{
    return "Com" + std::to_string(port) + " Port Open";
}

std::string PortFailText(int port, PortFailure reason)
{
    return "Error: could not open Com" + std::to_string(port) + portFailureReason(reason);
}

std::string PortLostText(int port)
{
    return "Com" + std::to_string(port) + " lost: waiting for it to come back";
}

void PortConnection::Activate(SerialLink &link, MonitorView &view)
{
    if (m_waiting)
        TryLost(link, view);
    else
        OpenSelected(link, view);
}

void PortConnection::Select(int port, SerialLink &link, MonitorView &view)
{
    if (port < 1 || port > kPortCount)
        return;

    m_waiting = false;
    view.SetStatusText("Change Com Port");
    link.ClosePort();

    // The chosen entry first, then the others in order.
    view.SetPortChecked(port, true);
    for (int entry = 1; entry <= kPortCount; ++entry)
        if (entry != port)
            view.SetPortChecked(entry, false);

    link.SetComPort(port);
    OpenSelected(link, view);
}

bool PortConnection::Lost(SerialLink &link, MonitorView &view)
{
    if (!m_open || m_waiting)
        return false; // only a port that was open is awaited
    m_waiting = true;
    m_retryCountdown = kRetryTicks;
    view.SetStatusText(PortLostText(link.ComPort()));
    return true;
}

void PortConnection::RetryTick(SerialLink &link, MonitorView &view)
{
    if (!m_waiting)
        return;
    if (m_retryCountdown > 1) {
        --m_retryCountdown;
        return;
    }
    TryLost(link, view);
}

// Reports the outcome of an open attempt on the selected port.
void PortConnection::OpenSelected(SerialLink &link, MonitorView &view)
{
    m_open = link.OpenPort();
    const int port = link.ComPort();
    if (m_open) {
        view.SetStatusText(PortOpenText(port));
    } else {
        view.SetStatusText(PortFailText(port, link.OpenFailure()));
        view.Beep();
    }
}

// One quiet try of the lost port: no beep, no failure text; the wait ends when it opens.
void PortConnection::TryLost(SerialLink &link, MonitorView &view)
{
    m_retryCountdown = kRetryTicks;
    if (!link.OpenPort())
        return;
    m_waiting = false;
    m_open = true;
    view.SetStatusText(PortOpenText(link.ComPort()));
}

} // namespace uego
