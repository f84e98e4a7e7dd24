#pragma once
// The serial link over QSerialPort. 9600 8N1, no flow
// control, DTR and RTS on, a 5 ms poll on the GUI thread that hands the waiting bytes (at most
// 50) to bytesArrived unless polling is held, and ReadOneByte that waits on the calling thread.
// The poll runs only when it can find bytes: arrivals arm it for the next 5 ms slot, so an
// idle line costs no wake-ups and polls never come closer than 5 ms apart.
//
// A device that goes away while open (a USB adapter pulled, the far end of a pseudo-terminal
// closed) closes the port: the poll stops, portLost is raised, and the next OpenPort opens the
// device afresh. A lost port that was found through its comN link is looked for through that
// link only, until it opens again or another port is set: while the link is missing the
// system's n-th port, which is another device, is not taken in its place.

#include "SerialLink.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QObject>
#include <QSerialPort>
#include <QTimer>
#include <filesystem>

class QtSerialLink : public QObject, public uego::SerialLink
{
    Q_OBJECT

public:
    static constexpr int kReadBufferSize = 50;
    static constexpr int kPollingDelayMs = 5;
    static constexpr int kInputTimeoutMs = 50;

    explicit QtSerialLink(QObject *parent = nullptr);
    ~QtSerialLink() override; // closes the port

    // Where comN links are looked for; DefaultPortsDir() unless set (tests set it).
    void SetPortsDir(const std::filesystem::path &dir);

    void SetComPort(int port) override;
    int ComPort() const override { return m_comPort; }
    bool OpenPort() override;
    void ClosePort() override;
    bool Connected() const override;
    uego::PortFailure OpenFailure() const override { return m_openFailure; }
    void HoldPolling() override;
    void ResumePolling() override;
    bool ReadOneByte(std::uint8_t &byte) override;
    void PurgeBuffers(bool input, bool output) override;

signals:
    // Raised by the poll with the bytes it took.
    void bytesArrived(const QByteArray &data);
    // The device under the open port went away, and the port has been closed.
    void portLost();

private:
    // Arms the poll for the next 5 ms slot, when bytes are waiting and no poll is pending.
    void SchedulePoll();
    void Poll();
    void HandleError(QSerialPort::SerialPortError error);
    bool LineHungUp() const;
    void MarkLost();
    void CloseLostPort();
    std::filesystem::path PortsDir() const;

    QSerialPort m_port{this};
    QTimer m_pollTimer{this}; // single shot: the next poll slot
    QElapsedTimer m_sinceLastPoll;
    int m_comPort = 1;
    int m_holdCount = 0;
    uego::PortFailure m_openFailure = uego::PortFailure::Unknown;
    bool m_opening = false; // errors while opening and closing are the open's or close's own
    bool m_closing = false;
    bool m_lost = false;         // the device went away; the port is closed at the next chance
    bool m_openedByLink = false; // the open port was found through its comN link
    bool m_awaitLink = false;    // that port was lost: only its link may open it again
    static constexpr int kMaxReadErrorsPerPoll = 20;
    int m_readErrorsSincePoll = 0;
    std::filesystem::path m_portsDir;
};
