// QtSerialLink over real pseudo-terminals: the test plays the controller on the master side
// and links the slave side as comN in a temporary ports folder.
#include "QtSerialLink.h"

#include "PortsFolder.h"
#include "PseudoTerminal.h"
#include "platform/SteadyClock.h"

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

void spinFor(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

bool spinUntil(const std::function<bool()> &done, int timeoutMs = 3000)
{
    QElapsedTimer timer;
    timer.start();
    while (!done()) {
        if (timer.elapsed() > timeoutMs)
            return false;
        spinFor(2);
    }
    return true;
}

std::vector<std::uint8_t> bytes(std::initializer_list<int> values)
{
    std::vector<std::uint8_t> out;
    for (int v : values)
        out.push_back(static_cast<std::uint8_t>(v));
    return out;
}

std::vector<std::uint8_t> allByteValues()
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
        ASSERT_TRUE(m_pty.ok()) << "no pseudo-terminal";
        link(1, m_pty.slavePath());

        m_link = std::make_unique<QtSerialLink>(m_ports.path());
        QObject::connect(m_link.get(), &QtSerialLink::bytesArrived,
                         [this](const QByteArray &data, qint64 atMs) {
                             m_events.push_back(data.size());
                             m_stamps.push_back(atMs);
                             m_received.insert(m_received.end(), data.begin(), data.end());
                         });
    }

    void TearDown() override { m_link.reset(); }

    void link(int port, const fs::path &target) { m_ports.link(port, target); }

    QSerialPort *serialPort() { return m_link->findChild<QSerialPort *>(); }

    std::vector<std::uint8_t> received() const { return {m_received.begin(), m_received.end()}; }

    PortsFolder m_ports; // its root holds the files and folders that some links lead to
    PseudoTerminal m_pty;
    std::unique_ptr<QtSerialLink> m_link;
    std::vector<qsizetype> m_events;
    std::vector<qint64> m_stamps;
    std::vector<char> m_received;
};

TEST_F(QtSerialLinkTest, OpensTheLinkedDeviceAt9600EightNoneOneRawWithoutFlowControl)
{
    ASSERT_TRUE(m_link->openPort());
    EXPECT_TRUE(serialPort()->isOpen());
    QSerialPort *port = serialPort();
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
    ASSERT_TRUE(m_link->openPort());
    std::vector<std::uint8_t> sent;
    for (int round = 0; round < 16; ++round) {
        const std::vector<std::uint8_t> values = allByteValues();
        sent.insert(sent.end(), values.begin(), values.end());
    }
    ASSERT_TRUE(m_pty.write(sent));
    ASSERT_TRUE(spinUntil([&] { return m_received.size() >= sent.size(); }));
    spinFor(20);
    EXPECT_EQ(received(), sent);
    for (qsizetype size : m_events)
        EXPECT_GT(size, 0);
}

// An idle line raises nothing. Bytes come on as they arrive, each read stamped with the
// monotonic time at which it was read: after the bytes were written, before they were seen.
TEST_F(QtSerialLinkTest, BytesAreStampedWhenRead)
{
    ASSERT_TRUE(m_link->openPort());
    spinFor(50);
    EXPECT_TRUE(m_events.empty()) << "an idle line raises nothing";

    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        const qint64 before = uego::platform::steadyMs();
        ASSERT_TRUE(m_pty.write(bytes({0x22, i})));
        ASSERT_TRUE(spinUntil([&] { return m_received.size() >= 2 * (i + 1u); }));
        const qint64 after = uego::platform::steadyMs();
        EXPECT_GE(m_stamps.back(), before);
        EXPECT_LE(m_stamps.back(), after);
        spinFor(30);
    }
    for (std::size_t i = 1; i < m_stamps.size(); ++i)
        EXPECT_GE(m_stamps[i], m_stamps[i - 1]);
}

TEST_F(QtSerialLinkTest, OpenPortOnAnOpenPortLeavesTheDataFlowAlone)
{
    ASSERT_TRUE(m_link->openPort());
    ASSERT_TRUE(m_pty.write(bytes({0x22, 0x93})));
    ASSERT_TRUE(spinUntil([&] { return m_received.size() >= 2; }));
    ASSERT_TRUE(m_pty.write(bytes({0xC8})));
    EXPECT_TRUE(m_link->openPort());
    EXPECT_TRUE(serialPort()->isOpen());
    ASSERT_TRUE(m_pty.write(bytes({0x82})));
    ASSERT_TRUE(spinUntil([&] { return m_received.size() >= 4; }));
    spinFor(20);
    EXPECT_EQ(received(), bytes({0x22, 0x93, 0xC8, 0x82}));
}

TEST_F(QtSerialLinkTest, ClosedPortIsQuietAndOpensAgain)
{
    ASSERT_TRUE(m_link->openPort());
    m_link->closePort();
    m_link->closePort();
    EXPECT_FALSE(serialPort()->isOpen());
    ASSERT_TRUE(m_pty.write(bytes({1, 2, 3})));
    spinFor(50);
    EXPECT_TRUE(m_events.empty());

    // Reopened, bytes come again.
    ASSERT_TRUE(m_link->openPort());
    ASSERT_TRUE(m_pty.write(bytes({7, 8})));
    ASSERT_TRUE(spinUntil([&] { return m_received.size() >= 2 && m_received.back() == 8; }));

    // Destroying the link closes the port, so another program can have it.
    m_link.reset();
    QSerialPort other;
    other.setPortName(QString::fromStdString(m_pty.slavePath()));
    EXPECT_TRUE(other.open(QIODevice::ReadWrite)) << other.errorString().toStdString();
}

TEST_F(QtSerialLinkTest, PortChoiceTakesEffectAtTheNextOpen)
{
    PseudoTerminal second;
    ASSERT_TRUE(second.ok());
    link(2, second.slavePath());

    ASSERT_TRUE(m_link->openPort());
    m_link->setComPort(2);
    EXPECT_EQ(m_link->comPort(), 2);
    ASSERT_TRUE(m_pty.write(bytes({0x01})));
    ASSERT_TRUE(spinUntil([&] { return !m_received.empty(); }));
    EXPECT_EQ(received(), bytes({0x01}));

    m_link->closePort();
    ASSERT_TRUE(m_link->openPort());
    m_received.clear();
    ASSERT_TRUE(m_pty.write(bytes({0x01})));
    ASSERT_TRUE(second.write(bytes({0x02})));
    ASSERT_TRUE(spinUntil([&] { return !m_received.empty(); }));
    spinFor(30);
    EXPECT_EQ(received(), bytes({0x02}));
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
    m_link->setComPort(5);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        link(5, c.target);
        EXPECT_FALSE(m_link->openPort());
        EXPECT_FALSE(serialPort()->isOpen());
        EXPECT_EQ(m_link->openFailure(), c.reason);
    }

    // No link and no serial port of that number on this machine.
    if (QSerialPortInfo::availablePorts().size() < 8) {
        m_link->setComPort(8);
        EXPECT_FALSE(m_link->openPort());
        EXPECT_EQ(m_link->openFailure(), uego::PortFailure::NoSuchPort);
    }
    spinFor(30);
    EXPECT_TRUE(m_events.empty());
}

TEST_F(QtSerialLinkTest, PortInUseByAnotherProgramFailsUntilReleased)
{
    QSerialPort other;
    other.setPortName(QString::fromStdString(m_pty.slavePath()));
    ASSERT_TRUE(other.open(QIODevice::ReadWrite)) << other.errorString().toStdString();
    EXPECT_FALSE(m_link->openPort());
    EXPECT_FALSE(serialPort()->isOpen());
    EXPECT_EQ(m_link->openFailure(), uego::PortFailure::InUse);

    other.close();
    EXPECT_TRUE(m_link->openPort());
}

TEST_F(QtSerialLinkTest, VanishingDeviceClosesThePortWithoutSpinning)
{
    ASSERT_TRUE(m_link->openPort());
    int errors = 0;
    QObject::connect(serialPort(), &QSerialPort::errorOccurred,
                     [&errors](QSerialPort::SerialPortError error) {
                         if (error != QSerialPort::NoError)
                             ++errors;
                     });
    ASSERT_TRUE(m_pty.write(bytes({0x22, 0x93, 0xC8, 0x82})));
    ASSERT_TRUE(spinUntil([&] { return m_received.size() >= 4; }));

    SocketActivityCounter activity;
    m_pty.closeMaster();
    spinFor(300);
    EXPECT_FALSE(serialPort()->isOpen());
    EXPECT_FALSE(serialPort()->isOpen());
    // A handler that let Qt go on reading the dead line would see thousands of these.
    EXPECT_LT(activity.count, 20);
    EXPECT_LT(errors, 5);

    // A new device behind the link opens again. (Not checked: that the old link now fails,
    // as the system may already have given the dead terminal's name to a new one.)
    PseudoTerminal back;
    ASSERT_TRUE(back.ok());
    link(1, back.slavePath());
    ASSERT_TRUE(m_link->openPort());
    m_received.clear();
    ASSERT_TRUE(back.write(bytes({0x22, 0xFE, 0xC8, 0x17})));
    ASSERT_TRUE(spinUntil([&] { return m_received.size() >= 4; }));
    EXPECT_EQ(received(), bytes({0x22, 0xFE, 0xC8, 0x17}));
}

// A device that vanishes raises portLost once. While its comN link is missing the lost port
// is not opened on whatever serial port the system reports first (on machines that have
// one, that is another device); the link's return brings it back.
TEST_F(QtSerialLinkTest, LostPortIsAwaitedThroughItsLink)
{
    int lost = 0;
    QObject::connect(m_link.get(), &QtSerialLink::portLost, [&lost] { ++lost; });
    ASSERT_TRUE(m_link->openPort());
    m_pty.closeMaster();
    ASSERT_TRUE(spinUntil([&] { return lost > 0; }));
    spinFor(100);
    EXPECT_EQ(lost, 1);
    EXPECT_FALSE(serialPort()->isOpen());

    fs::remove(m_ports.path() / "com1");
    EXPECT_FALSE(m_link->openPort());
    EXPECT_FALSE(m_link->openPort());

    PseudoTerminal back;
    ASSERT_TRUE(back.ok());
    link(1, back.slavePath());
    ASSERT_TRUE(m_link->openPort());
    m_received.clear();
    ASSERT_TRUE(back.write(bytes({0x22, 0x93, 0xC8, 0x82})));
    ASSERT_TRUE(spinUntil([&] { return m_received.size() >= 4; }));

    // Closing a port on purpose is no loss.
    m_link->closePort();
    spinFor(50);
    EXPECT_EQ(lost, 1);
}

} // namespace
