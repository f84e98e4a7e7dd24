#include "QtSerialLink.h"

#include "PortNames.h"
#include "PortOpenFailure.h"
#include "platform/SerialPorts.h"

#include <QElapsedTimer>
#include <QSerialPortInfo>
#include <cerrno>
#include <cstdint>
#include <string>
#include <vector>

QtSerialLink::QtSerialLink(QObject *parent) : QObject(parent)
{
    m_pollTimer.setSingleShot(true);
    m_pollTimer.setTimerType(Qt::PreciseTimer);
    connect(&m_pollTimer, &QTimer::timeout, this, &QtSerialLink::Poll);
    connect(&m_port, &QSerialPort::readyRead, this, &QtSerialLink::SchedulePoll);
    connect(&m_port, &QSerialPort::errorOccurred, this, &QtSerialLink::HandleError);
}

QtSerialLink::~QtSerialLink()
{
    ClosePort();
}

void QtSerialLink::SetPortsDir(const std::filesystem::path &dir)
{
    m_portsDir = dir;
}

std::filesystem::path QtSerialLink::PortsDir() const
{
    return m_portsDir.empty() ? uego::DefaultPortsDir() : m_portsDir;
}

void QtSerialLink::SetComPort(int port)
{
    m_comPort = port;
    m_awaitLink = false;
}

bool QtSerialLink::OpenPort()
{
    if (m_port.isOpen()) {
        if (!m_lost)
            return true;
        ClosePort();
    }

    // Where the system names its ports COMn itself (Windows), that is the device.
    std::optional<std::string> device = uego::platform::OwnComPortName(m_comPort);
    bool byLink = false;
    if (!device) {
        // A link in the ports folder decides without asking the system for its ports.
        const std::filesystem::path portsDir = PortsDir();
        device = uego::ResolvePortDevice(m_comPort, portsDir, {});
        byLink = device.has_value();
        if (!device && !m_awaitLink) {
            std::vector<std::string> systemPorts;
            const QList<QSerialPortInfo> ports = QSerialPortInfo::availablePorts();
            for (const QSerialPortInfo &info : ports)
                systemPorts.push_back(info.systemLocation().toStdString());
            device = uego::ResolvePortDevice(m_comPort, portsDir, std::move(systemPorts));
        }
    }
    if (!device) {
        m_openFailure = uego::PortFailure::NoSuchPort;
        return false;
    }

    m_port.setPortName(QString::fromStdString(*device));
    m_port.setBaudRate(QSerialPort::Baud9600);
    m_port.setDataBits(QSerialPort::Data8);
    m_port.setParity(QSerialPort::NoParity);
    m_port.setStopBits(QSerialPort::OneStop);
    m_port.setFlowControl(QSerialPort::NoFlowControl);
    m_port.setReadBufferSize(kReadBufferSize);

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
    m_sinceLastPoll.start();
    SchedulePoll();
    return true;
}

void QtSerialLink::ClosePort()
{
    m_pollTimer.stop();
    if (m_port.isOpen()) {
        m_closing = true;
        m_port.close();
        m_closing = false;
        m_port.clearError();
    }
    m_lost = false;
}

bool QtSerialLink::Connected() const
{
    return m_port.isOpen() && !m_lost;
}

void QtSerialLink::HoldPolling()
{
    ++m_holdCount;
}

void QtSerialLink::ResumePolling()
{
    if (m_holdCount > 0)
        --m_holdCount;
    if (m_holdCount == 0)
        SchedulePoll(); // bytes left behind by the reads wait for the next slot
}

void QtSerialLink::SchedulePoll()
{
    if (m_pollTimer.isActive() || !m_port.isOpen() || m_lost || m_holdCount > 0 ||
        m_port.bytesAvailable() == 0)
        return;
    const qint64 wait = kPollingDelayMs - m_sinceLastPoll.elapsed();
    m_pollTimer.start(wait > 0 ? static_cast<int>(wait) : 0);
}

void QtSerialLink::Poll()
{
    m_readErrorsSincePoll = 0;
    m_sinceLastPoll.restart();
    if (!m_port.isOpen() || m_lost || m_holdCount > 0 || m_port.bytesAvailable() == 0)
        return;
    const QByteArray data = m_port.read(kReadBufferSize);
    if (!data.isEmpty())
        emit bytesArrived(data);
    SchedulePoll(); // more than one poll's worth was waiting
}

bool QtSerialLink::ReadOneByte(std::uint8_t &byte)
{
    if (!m_port.isOpen() || m_lost)
        return false;

    QElapsedTimer elapsed;
    elapsed.start();
    // "More than InputTimeout": the wait ends at the first whole millisecond past it.
    constexpr qint64 kLimitMs = kInputTimeoutMs + 1;
    for (;;) {
        if (m_port.bytesAvailable() > 0) {
            char c = 0;
            if (m_port.getChar(&c)) {
                byte = static_cast<std::uint8_t>(c);
                return true;
            }
        }
        const qint64 left = kLimitMs - elapsed.elapsed();
        if (left <= 0)
            return false;
        if (!m_port.waitForReadyRead(static_cast<int>(left))) {
            // A time-out, or the device went away: waiting on a hung-up line would return at
            // once, again and again, until the time-out.
            if (m_lost)
                return false;
            if (m_port.bytesAvailable() == 0 && LineHungUp()) {
                MarkLost();
                return false;
            }
        }
    }
}

void QtSerialLink::PurgeBuffers(bool input, bool output)
{
    if (!m_port.isOpen())
        return;
    QSerialPort::Directions directions;
    if (input)
        directions |= QSerialPort::Input;
    if (output)
        directions |= QSerialPort::Output;
    if (directions != QSerialPort::Directions())
        m_port.clear(directions); // Qt's buffer and the driver's
}

void QtSerialLink::HandleError(QSerialPort::SerialPortError error)
{
    if (m_opening || m_closing || !m_port.isOpen() || m_lost)
        return;
    switch (error) {
    case QSerialPort::ResourceError:
    case QSerialPort::DeviceNotFoundError:
        MarkLost();
        break;
    case QSerialPort::ReadError:
        // Any other read error that keeps coming back between two polls is as good as lost:
        // Qt would go on reporting it as fast as the event loop turns.
        if (LineHungUp() || ++m_readErrorsSincePoll > kMaxReadErrorsPerPoll)
            MarkLost();
        break;
    default:
        break;
    }
}

bool QtSerialLink::LineHungUp() const
{
    // A descriptor on POSIX, a HANDLE on Windows.
    return uego::platform::SerialLineGone(std::intptr_t(m_port.handle()));
}

void QtSerialLink::MarkLost()
{
    if (m_lost)
        return;
    m_lost = true;
    m_pollTimer.stop();
    // Not closed here: this may run inside QSerialPort's own read notification, which must not
    // see its notifier deleted under it. The close follows from the event loop.
    QTimer::singleShot(0, this, &QtSerialLink::CloseLostPort);
}

void QtSerialLink::CloseLostPort()
{
    if (!m_lost)
        return;
    ClosePort();
    m_awaitLink = m_openedByLink;
    emit portLost();
}
