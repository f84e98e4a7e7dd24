#pragma once
// The serial link on Windows, over the Win32 port (platform/ComPort.h): COMn is the device of
// port n. The port's reader thread reads whatever arrives and stamps it; each chunk is posted
// to this object's thread and raised there as bytesArrived, in order. Nothing on this object's
// thread waits for the line; closing waits only for the reader to end its current read.
//
// A device that goes away while open closes the port: portLost is raised on this object's
// thread, and the next OpenPort opens the device afresh. Chunks and losses of a port that has
// since been closed are dropped.

#include "SerialLinkObject.h"
#include "platform/ComPort.h"

#include <cstdint>

class WinSerialLink : public SerialLinkObject
{
    Q_OBJECT

public:
    explicit WinSerialLink(QObject *parent = nullptr);
    ~WinSerialLink() override; // closes the port

    void setComPort(int port) override;
    int comPort() const override { return m_comPort; }
    bool openPort() override;
    void closePort() override;
    uego::PortFailure openFailure() const override;

private:
    void deliver(std::uint64_t session, const QByteArray &data, qint64 atMs);
    void loseDevice(std::uint64_t session);

    uego::platform::ComPort m_port;
    int m_comPort = 1;
    std::uint64_t m_session = 0; // counts opens; what the reader posts carries its open's count
    int m_openError = 0;         // the system's error of the last failed open
};
