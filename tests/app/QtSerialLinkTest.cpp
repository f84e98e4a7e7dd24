// QtSerialLink over real pseudo-terminals: the test plays the controller on the master side
// and links the slave side as comN in a temporary ports folder.
#include "QtSerialLink.h"

#include "PortsFolder.h"
#include "PseudoTerminal.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QSerialPort>
#include <QSerialPortInfo>
#include <QTimer>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <termios.h>
#include <thread>
#include <vector>

namespace fs = std::filesystem;
using uego::test::PortsFolder;
using uego::test::PseudoTerminal;

namespace {

void SpinFor(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

bool SpinUntil(const std::function<bool()> &done, int timeoutMs = 3000)
{
    QElapsedTimer timer;
    timer.start();
    while (!done()) {
        if (timer.elapsed() > timeoutMs)
            return false;
        SpinFor(2);
    }
    return true;
}

std::vector<std::uint8_t> Bytes(std::initializer_list<int> values)
{
    std::vector<std::uint8_t> out;
    for (int v : values)
        out.push_back(static_cast<std::uint8_t>(v));
    return out;
}

std::vector<std::uint8_t> AllByteValues()
{
    std::vector<std::uint8_t> out(256);
    for (int i = 0; i < 256; ++i)
        out[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(i);
    return out;
}

// Counts the socket notifications the event loop delivers: a read notifier that fires
// again and again on a dead line shows up here.
class SocketActivityCounter : public QObject
{
public:
    SocketActivityCounter() { QCoreApplication::instance()->installEventFilter(this); }
    ~SocketActivityCounter() override { QCoreApplication::instance()->removeEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::SockAct)
            ++count;
        return false;
    }
};

class QtSerialLinkTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_pty.Ok()) << "no pseudo-terminal";
        Link(1, m_pty.SlavePath());

        m_link = std::make_unique<QtSerialLink>();
        m_link->SetPortsDir(m_ports.path());
        QObject::connect(m_link.get(), &QtSerialLink::bytesArrived,
                         [this](const QByteArray &data, qint64 atMs) {
                             m_events.push_back(data.size());
                             m_stamps.push_back(atMs);
                             m_received.insert(m_received.end(), data.begin(), data.end());
                         });
    }

    void TearDown() override { m_link.reset(); }

    void Link(int port, const fs::path &target) { m_ports.link(port, target); }

    QSerialPort *Port() { return m_link->findChild<QSerialPort *>(); }

    std::vector<std::uint8_t> Received() const { return {m_received.begin(), m_received.end()}; }

    PortsFolder m_ports; // its root holds the files and folders that some links lead to
    PseudoTerminal m_pty;
    std::unique_ptr<QtSerialLink> m_link;
    std::vector<qsizetype> m_events;
    std::vector<qint64> m_stamps;
    std::vector<char> m_received;
};

TEST_F(QtSerialLinkTest, OpensTheLinkedDeviceAt9600EightNoneOneRawWithoutFlowControl)
{
    ASSERT_TRUE(m_link->OpenPort());
    EXPECT_TRUE(m_link->Connected());
    QSerialPort *port = Port();
    ASSERT_NE(port, nullptr);
    EXPECT_EQ(port->openMode(), QIODevice::ReadWrite);
    EXPECT_EQ(port->readBufferSize(), 0) << "whatever arrives is read";

    termios tio{};
    ASSERT_EQ(::tcgetattr(static_cast<int>(port->handle()), &tio), 0);
    EXPECT_EQ(::cfgetispeed(&tio), speed_t(B9600));
    EXPECT_EQ(::cfgetospeed(&tio), speed_t(B9600));
    EXPECT_EQ(tio.c_cflag & CSIZE, tcflag_t(CS8));
    EXPECT_EQ(tio.c_cflag & (PARENB | CSTOPB | CRTSCTS), 0u);
    EXPECT_NE(tio.c_cflag & CREAD, 0u);
    EXPECT_EQ(tio.c_iflag & (IXON | IXOFF | IXANY | ICRNL | INLCR | IGNCR | ISTRIP), 0u);
    EXPECT_EQ(tio.c_lflag & (ICANON | ECHO | ISIG | IEXTEN), 0u);
    EXPECT_EQ(tio.c_oflag & OPOST, 0u);
}

// Every byte value, in a stream far larger than one read: all of it arrives, in order.
TEST_F(QtSerialLinkTest, HandsOnEveryByteInOrder)
{
    ASSERT_TRUE(m_link->OpenPort());
    std::vector<std::uint8_t> sent;
    for (int round = 0; round < 16; ++round) {
        const std::vector<std::uint8_t> values = AllByteValues();
        sent.insert(sent.end(), values.begin(), values.end());
    }
    ASSERT_TRUE(m_pty.Write(sent));
    ASSERT_TRUE(SpinUntil([&] { return m_received.size() >= sent.size(); }));
    SpinFor(20);
    EXPECT_EQ(Received(), sent);
    for (qsizetype size : m_events)
        EXPECT_GT(size, 0);
}

// An idle line raises nothing. Bytes come on as they arrive, each read stamped with the
// monotonic time at which it was read: after the bytes were written, before they were seen.
TEST_F(QtSerialLinkTest, BytesAreStampedWhenRead)
{
    ASSERT_TRUE(m_link->OpenPort());
    SpinFor(50);
    EXPECT_TRUE(m_events.empty()) << "an idle line raises nothing";

    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        const qint64 before = QtSerialLink::MonotonicMs();
        ASSERT_TRUE(m_pty.Write(Bytes({0x22, i})));
        ASSERT_TRUE(SpinUntil([&] { return m_received.size() >= 2 * (i + 1u); }));
        const qint64 after = QtSerialLink::MonotonicMs();
        EXPECT_GE(m_stamps.back(), before);
        EXPECT_LE(m_stamps.back(), after);
        SpinFor(30);
    }
    for (std::size_t i = 1; i < m_stamps.size(); ++i)
        EXPECT_GE(m_stamps[i], m_stamps[i - 1]);
}

TEST_F(QtSerialLinkTest, OpenPortOnAnOpenPortLeavesTheDataFlowAlone)
{
    ASSERT_TRUE(m_link->OpenPort());
    ASSERT_TRUE(m_pty.Write(Bytes({0x22, 0x93})));
    ASSERT_TRUE(SpinUntil([&] { return m_received.size() >= 2; }));
    ASSERT_TRUE(m_pty.Write(Bytes({0xC8})));
    EXPECT_TRUE(m_link->OpenPort());
    EXPECT_TRUE(m_link->Connected());
    ASSERT_TRUE(m_pty.Write(Bytes({0x82})));
    ASSERT_TRUE(SpinUntil([&] { return m_received.size() >= 4; }));
    SpinFor(20);
    EXPECT_EQ(Received(), Bytes({0x22, 0x93, 0xC8, 0x82}));
}

TEST_F(QtSerialLinkTest, ClosedPortIsQuietAndOpensAgain)
{
    ASSERT_TRUE(m_link->OpenPort());
    m_link->ClosePort();
    m_link->ClosePort();
    EXPECT_FALSE(m_link->Connected());
    ASSERT_TRUE(m_pty.Write(Bytes({1, 2, 3})));
    SpinFor(50);
    EXPECT_TRUE(m_events.empty());

    // Reopened, bytes come again.
    ASSERT_TRUE(m_link->OpenPort());
    ASSERT_TRUE(m_pty.Write(Bytes({7, 8})));
    ASSERT_TRUE(SpinUntil([&] { return m_received.size() >= 2 && m_received.back() == 8; }));

    // Destroying the link closes the port, so another program can have it.
    m_link.reset();
    QSerialPort other;
    other.setPortName(QString::fromStdString(m_pty.SlavePath()));
    EXPECT_TRUE(other.open(QIODevice::ReadWrite)) << other.errorString().toStdString();
}

TEST_F(QtSerialLinkTest, PortChoiceTakesEffectAtTheNextOpen)
{
    PseudoTerminal second;
    ASSERT_TRUE(second.Ok());
    Link(2, second.SlavePath());

    ASSERT_TRUE(m_link->OpenPort());
    m_link->SetComPort(2);
    EXPECT_EQ(m_link->ComPort(), 2);
    ASSERT_TRUE(m_pty.Write(Bytes({0x01})));
    ASSERT_TRUE(SpinUntil([&] { return !m_received.empty(); }));
    EXPECT_EQ(Received(), Bytes({0x01}));

    m_link->ClosePort();
    ASSERT_TRUE(m_link->OpenPort());
    m_received.clear();
    ASSERT_TRUE(m_pty.Write(Bytes({0x01})));
    ASSERT_TRUE(second.Write(Bytes({0x02})));
    ASSERT_TRUE(SpinUntil([&] { return !m_received.empty(); }));
    SpinFor(30);
    EXPECT_EQ(Received(), Bytes({0x02}));
}

TEST_F(QtSerialLinkTest, OpenFailsOnAMissingOrNonSerialDevice)
{
    const fs::path plainFile = m_ports.root() / "plain";
    std::ofstream(plainFile) << "not a device";
    const struct
    {
        const char *name;
        fs::path target;
        uego::PortFailure reason;
    } cases[] = {
        {"link to nothing", m_ports.root() / "gone", uego::PortFailure::NoSuchPort},
        {"link to /dev/null", "/dev/null", uego::PortFailure::Unknown},
        {"link to a plain file", plainFile, uego::PortFailure::Unknown},
        {"link to a folder", m_ports.root(), uego::PortFailure::Unknown},
    };
    m_link->SetComPort(5);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        Link(5, c.target);
        EXPECT_FALSE(m_link->OpenPort());
        EXPECT_FALSE(m_link->Connected());
        EXPECT_EQ(m_link->OpenFailure(), c.reason);
    }

    // No link and no serial port of that number on this machine.
    if (QSerialPortInfo::availablePorts().size() < 8) {
        m_link->SetComPort(8);
        EXPECT_FALSE(m_link->OpenPort());
        EXPECT_EQ(m_link->OpenFailure(), uego::PortFailure::NoSuchPort);
    }
    SpinFor(30);
    EXPECT_TRUE(m_events.empty());
}

TEST_F(QtSerialLinkTest, PortInUseByAnotherProgramFailsUntilReleased)
{
    QSerialPort other;
    other.setPortName(QString::fromStdString(m_pty.SlavePath()));
    ASSERT_TRUE(other.open(QIODevice::ReadWrite)) << other.errorString().toStdString();
    EXPECT_FALSE(m_link->OpenPort());
    EXPECT_FALSE(m_link->Connected());
    EXPECT_EQ(m_link->OpenFailure(), uego::PortFailure::InUse);

    other.close();
    EXPECT_TRUE(m_link->OpenPort());
}

TEST_F(QtSerialLinkTest, VanishingDeviceClosesThePortWithoutSpinning)
{
    ASSERT_TRUE(m_link->OpenPort());
    int errors = 0;
    QObject::connect(Port(), &QSerialPort::errorOccurred,
                     [&errors](QSerialPort::SerialPortError error) {
                         if (error != QSerialPort::NoError)
                             ++errors;
                     });
    ASSERT_TRUE(m_pty.Write(Bytes({0x22, 0x93, 0xC8, 0x82})));
    ASSERT_TRUE(SpinUntil([&] { return m_received.size() >= 4; }));

    SocketActivityCounter activity;
    m_pty.CloseMaster();
    SpinFor(300);
    EXPECT_FALSE(m_link->Connected());
    EXPECT_FALSE(Port()->isOpen());
    // A handler that let Qt go on reading the dead line would see thousands of these.
    EXPECT_LT(activity.count, 20);
    EXPECT_LT(errors, 5);

    // A new device behind the link opens again. (Not checked: that the old link now fails,
    // as the system may already have given the dead terminal's name to a new one.)
    PseudoTerminal back;
    ASSERT_TRUE(back.Ok());
    Link(1, back.SlavePath());
    ASSERT_TRUE(m_link->OpenPort());
    m_received.clear();
    ASSERT_TRUE(back.Write(Bytes({0x22, 0xFE, 0xC8, 0x17})));
    ASSERT_TRUE(SpinUntil([&] { return m_received.size() >= 4; }));
    EXPECT_EQ(Received(), Bytes({0x22, 0xFE, 0xC8, 0x17}));
}

// A device that vanishes raises portLost once. While its comN link is missing the lost port
// is not opened on whatever serial port the system reports first (on machines that have
// one, that is another device); the link's return brings it back.
TEST_F(QtSerialLinkTest, LostPortIsAwaitedThroughItsLink)
{
    int lost = 0;
    QObject::connect(m_link.get(), &QtSerialLink::portLost, [&lost] { ++lost; });
    ASSERT_TRUE(m_link->OpenPort());
    m_pty.CloseMaster();
    ASSERT_TRUE(SpinUntil([&] { return lost > 0; }));
    SpinFor(100);
    EXPECT_EQ(lost, 1);
    EXPECT_FALSE(m_link->Connected());

    fs::remove(m_ports.path() / "com1");
    EXPECT_FALSE(m_link->OpenPort());
    EXPECT_FALSE(m_link->OpenPort());

    PseudoTerminal back;
    ASSERT_TRUE(back.Ok());
    Link(1, back.SlavePath());
    ASSERT_TRUE(m_link->OpenPort());
    m_received.clear();
    ASSERT_TRUE(back.Write(Bytes({0x22, 0x93, 0xC8, 0x82})));
    ASSERT_TRUE(SpinUntil([&] { return m_received.size() >= 4; }));

    // Closing a port on purpose is no loss.
    m_link->ClosePort();
    SpinFor(50);
    EXPECT_EQ(lost, 1);
}

} // namespace
