#include "WinSerialLink.h"

#include "WindowsPortFailure.h"

#include <QMetaObject>

SerialLinkObject *createSerialLink(QObject *parent)
{
    return new WinSerialLink(parent);
}

WinSerialLink::WinSerialLink(QObject *parent) : SerialLinkObject(parent) {}

WinSerialLink::~WinSerialLink()
{
    // Before QObject's own destructor: the reader stops posting, and what it posted is then
    // dropped with this object.
    closePort();
}

void WinSerialLink::setComPort(int port)
{
    m_comPort = port;
}

bool WinSerialLink::openPort()
{
    if (m_port.isOpen())
        return true;
    const std::uint64_t session = ++m_session;
    // Both run on the reader thread: they only post to this object's thread.
    auto onData = [this, session](const char *data, std::size_t size, std::int64_t atMs) {
        const QByteArray bytes(data, static_cast<qsizetype>(size));
        QMetaObject::invokeMethod(
            this, [this, session, bytes, atMs] { deliver(session, bytes, atMs); },
            Qt::QueuedConnection);
    };
    auto onLost = [this, session](int) {
        QMetaObject::invokeMethod(
            this, [this, session] { loseDevice(session); }, Qt::QueuedConnection);
    };
    m_openError = m_port.open(m_comPort, std::move(onData), std::move(onLost));
    return m_openError == 0;
}

void WinSerialLink::closePort()
{
    m_port.close();
    ++m_session; // whatever the closed port still has in the queue is dropped
}

uego::PortFailure WinSerialLink::openFailure() const
{
    return uego::portFailureOfWindowsError(m_openError);
}

void WinSerialLink::deliver(std::uint64_t session, const QByteArray &data, qint64 atMs)
{
    if (session == m_session && m_port.isOpen())
        emit bytesArrived(data, atMs);
}

void WinSerialLink::loseDevice(std::uint64_t session)
{
    if (session != m_session || !m_port.isOpen())
        return;
    closePort();
    emit portLost();
}
