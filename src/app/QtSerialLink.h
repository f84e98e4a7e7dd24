#pragma once
// The serial link over QSerialPort: 9600 8N1, no flow control, DTR and RTS on. Whenever the
// port has bytes (readyRead) it reads all of them at once and hands them on with bytesArrived,
// stamped with the time they were read; nothing ever waits for the line, so the window's
// thread is free whatever the line does.
//
// A device that goes away while open (a USB adapter pulled, the far end of a pseudo-terminal
// closed) closes the port: reading stops, portLost is raised, and the next OpenPort opens the
// device afresh. A lost port that was found through its comN link is looked for through that
// link only, until it opens again or another port is set: while the link is missing the
// system's n-th port, which is another device, is not taken in its place.

#include "SerialLinkObject.h"

#include <QSerialPort>
#include <QtGlobal>
#include <filesystem>

class QtSerialLink : public SerialLinkObject
{
    Q_OBJECT

public:
    // A link that looks for comN links in `portsDir` (the program's: defaultPortsDir()).
    explicit QtSerialLink(std::filesystem::path portsDir, QObject *parent = nullptr);
    ~QtSerialLink() override; // closes the port

    void setComPort(int port) override;
    int comPort() const override { return m_comPort; }
    bool openPort() override;
    void closePort() override;
    uego::PortFailure openFailure() const override { return m_openFailure; }

private:
    void readWaiting();
    void handleError(QSerialPort::SerialPortError error);
    bool lineHungUp() const;
    void markLost();
    void closeLostPort();

    QSerialPort m_port{this};
    int m_comPort = 1;
    uego::PortFailure m_openFailure = uego::PortFailure::Unknown;
    bool m_opening = false; // errors while opening and closing are the open's or close's own
    bool m_closing = false;
    bool m_lost = false;         // the device went away; the port is closed at the next chance
    bool m_openedByLink = false; // the open port was found through its comN link
    bool m_awaitLink = false;    // that port was lost: only its link may open it again
    static constexpr int kMaxReadErrorsBetweenReads = 20;
    int m_readErrorsSinceRead = 0;
    const std::filesystem::path m_portsDir;
};
