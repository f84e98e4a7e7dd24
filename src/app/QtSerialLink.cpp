#include "QtSerialLink.h"

#include "PortNames.h"
#include "PortOpenFailure.h"
#include "SystemPorts.h"
#include "platform/SerialPorts.h"
#include "platform/SteadyClock.h"

#include <QFile>
#include <QTimer>
#include <cerrno>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

SerialLinkObject *createSerialLink(QObject *parent)
{
    return new QtSerialLink(uego::defaultPortsDir(), parent);
}

QtSerialLink::QtSerialLink(std::filesystem::path portsDir, QObject *parent)
    : SerialLinkObject(parent), m_portsDir(std::move(portsDir))
{
    connect(&m_port, &QSerialPort::readyRead, this, &QtSerialLink::readWaiting);
    connect(&m_port, &QSerialPort::errorOccurred, this, &QtSerialLink::handleError);
}

QtSerialLink::~QtSerialLink()
{
    closePort();
}

void QtSerialLink::setComPort(int port)
{
    m_comPort = port;
    m_awaitLink = false;
}

bool QtSerialLink::openPort()
{
    if (m_port.isOpen()) {
        if (!m_lost)
            return true;
        closePort();
    }

    // A link in the ports folder decides without asking the system for its ports.
    const std::filesystem::path &folder = m_portsDir;
    std::optional<std::string> device = uego::resolvePortDevice(m_comPort, folder, {});
    const bool byLink = device.has_value();
    if (!device && !m_awaitLink)
        device =
            uego::resolvePortDevice(m_comPort, folder, uego::devicePathsOf(uego::systemPorts()));
    if (!device) {
        m_openFailure = uego::PortFailure::NoSuchPort;
        return false;
    }

    m_port.setPortName(QFile::decodeName(QByteArray::fromStdString(*device)));
    m_port.setBaudRate(QSerialPort::Baud9600);
    m_port.setDataBits(QSerialPort::Data8);
    m_port.setParity(QSerialPort::NoParity);
    m_port.setStopBits(QSerialPort::OneStop);
    m_port.setFlowControl(QSerialPort::NoFlowControl);

    m_opening = true;
    // QSerialPort opens the device exclusively (a lock file, TIOCEXCL) and fails on a device
    // that is missing, in use, or not a terminal. Its error, and the errno the failed call
    // left behind, say why.
    errno = 0;
    const bool opened = m_port.open(QIODevice::ReadWrite);
    const int openErrno = errno;
    if (opened) {
        // A pseudo-terminal has no modem lines; failing to raise them does not fail the open.
        m_port.setDataTerminalReady(true);
        m_port.setRequestToSend(true);
    } else {
        m_openFailure = uego::openFailureOf(uego::failedOpenOf(m_port, openErrno, *device));
    }
    m_opening = false;
    m_port.clearError();
    if (!opened)
        return false;

    m_lost = false;
    m_openedByLink = byLink;
    m_awaitLink = false;
    m_readErrorsSinceRead = 0;
    return true;
}

void QtSerialLink::closePort()
{
    if (m_port.isOpen()) {
        m_closing = true;
        m_port.close();
        m_closing = false;
        m_port.clearError();
    }
    m_lost = false;
}

void QtSerialLink::readWaiting()
{
    if (!m_port.isOpen() || m_lost)
        return;
    const QByteArray data = m_port.readAll();
    if (data.isEmpty())
        return;
    m_readErrorsSinceRead = 0;
    emit bytesArrived(data, uego::platform::steadyMs());
}

void QtSerialLink::handleError(QSerialPort::SerialPortError error)
{
    if (m_opening || m_closing || !m_port.isOpen() || m_lost)
        return;
    switch (error) {
    case QSerialPort::ResourceError:
    case QSerialPort::DeviceNotFoundError:
        markLost();
        break;
    case QSerialPort::ReadError:
        // Any other read error that keeps coming back with no byte read in between is as good
        // as lost: Qt would go on reporting it as fast as the event loop turns.
        if (lineHungUp() || ++m_readErrorsSinceRead > kMaxReadErrorsBetweenReads)
            markLost();
        break;
    default:
        break;
    }
}

bool QtSerialLink::lineHungUp() const
{
    // A descriptor on POSIX, a HANDLE on Windows.
    return uego::platform::serialLineGone(std::intptr_t(m_port.handle()));
}

void QtSerialLink::markLost()
{
    if (m_lost)
        return;
    m_lost = true;
    // Not closed here: this may run inside QSerialPort's own read notification, which must not
    // see its notifier deleted under it. The close follows from the event loop.
    QTimer::singleShot(0, this, &QtSerialLink::closeLostPort);
}

void QtSerialLink::closeLostPort()
{
    if (!m_lost)
        return;
    closePort();
    m_awaitLink = m_openedByLink;
    emit portLost();
}
