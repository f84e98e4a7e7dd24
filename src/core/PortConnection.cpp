#include "PortConnection.h"

namespace uego {

std::string portOpenText(int port)
{
    return "Com" + std::to_string(port) + " Port Open";
}

std::string portFailText(int port, PortFailure reason)
{
    return "Error: could not open Com" + std::to_string(port) + portFailureReason(reason);
}

std::string portLostText(int port)
{
    return "Com" + std::to_string(port) + " lost: waiting for it to come back";
}

void PortConnection::activate(SerialLink &link, UserDialogs &dialogs)
{
    if (m_waiting)
        tryLost(link);
    else
        openChosen(link, dialogs);
}

void PortConnection::choose(int port, SerialLink &link, UserDialogs &dialogs)
{
    if (port < 1 || port > kPortCount)
        return;

    m_waiting = false;
    link.closePort();
    m_state.chosenPort = port;
    link.setComPort(port);
    openChosen(link, dialogs);
}

bool PortConnection::lost(SerialLink &link)
{
    if (!m_inUse || m_waiting)
        return false; // only a port in use is awaited
    m_waiting = true;
    m_retryCountdown = kRetryTicks;
    report(portLostText(link.comPort()));
    return true;
}

void PortConnection::retryTick(SerialLink &link)
{
    if (!m_waiting)
        return;
    if (m_retryCountdown > 1) {
        --m_retryCountdown;
        return;
    }
    tryLost(link);
}

// Reports the outcome of an open attempt on the chosen port.
void PortConnection::openChosen(SerialLink &link, UserDialogs &dialogs)
{
    m_inUse = link.openPort();
    const int port = link.comPort();
    if (m_inUse) {
        report(portOpenText(port));
    } else {
        report(portFailText(port, link.openFailure()));
        dialogs.beep();
    }
}

// One quiet try of the lost port: no beep, no failure text; the wait ends when it opens.
void PortConnection::tryLost(SerialLink &link)
{
    m_retryCountdown = kRetryTicks;
    if (!link.openPort())
        return;
    m_waiting = false;
    m_inUse = true;
    report(portOpenText(link.comPort()));
}

void PortConnection::report(const std::string &text)
{
    m_state.statusText = text;
    ++m_state.reports;
}

} // namespace uego
