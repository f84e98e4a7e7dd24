// QtSerialLink over real pseudo-terminals: the test plays the controller on the master side
// and links the slave side as comN in a temporary ports folder.
#include "QtSerialLink.h"

#include "PseudoTerminal.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QSerialPort>
#include <QSerialPortInfo>
#include <QTimer>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <termios.h>
#include <thread>
#include <vector>

namespace fs = std::filesystem;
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

class CommPortDriverTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        std::string pattern = (fs::temp_directory_path() / "uego-serial-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        m_root = pattern;
        m_ports = m_root / "ports";
        fs::create_directories(m_ports);
        ASSERT_TRUE(m_pty.Ok()) << "no pseudo-terminal";
        Link(1, m_pty.SlavePath());

        m_driver = std::make_unique<QtSerialLink>();
        m_driver->SetPortsDir(m_ports);
        QObject::connect(m_driver.get(), &QtSerialLink::bytesArrived,
                         [this](const QByteArray &data, qint64 atMs) {
                             m_events.push_back(data.size());
                             m_stamps.push_back(atMs);
                             m_received.insert(m_received.end(), data.begin(), data.end());
                         });
    }

    void TearDown() override
    {
        m_driver.reset();
        fs::remove_all(m_root);
    }

    void Link(int port, const fs::path &target)
    {
        const fs::path link = m_ports / ("com" + std::to_string(port));
        fs::remove(link);
        fs::create_symlink(target, link);
    }

    QSerialPort *Port() { return m_driver->findChild<QSerialPort *>(); }

    std::vector<std::uint8_t> Received() const { return {m_received.begin(), m_received.end()}; }

    fs::path m_root;
    fs::path m_ports;
    PseudoTerminal m_pty;
    std::unique_ptr<QtSerialLink> m_driver;
    std::vector<qsizetype> m_events;
    std::vector<qint64> m_stamps;
    std::vector<char> m_received;
};

TEST_F(CommPortDriverTest, OpensTheLinkedDeviceAt9600EightNoneOneRawWithoutFlowControl)
{
    ASSERT_TRUE(m_driver->OpenPort());
    EXPECT_TRUE(m_driver->Connected());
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
TEST_F(CommPortDriverTest, HandsOnEveryByteInOrder)
{
    ASSERT_TRUE(m_driver->OpenPort());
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
TEST_F(CommPortDriverTest, BytesAreStampedWhenRead)
{
    ASSERT_TRUE(m_driver->OpenPort());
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

TEST_F(CommPortDriverTest, OpenPortOnAnOpenPortLeavesTheDataFlowAlone)
{
    ASSERT_TRUE(m_driver->OpenPort());
    ASSERT_TRUE(m_pty.Write(Bytes({0x22, 0x93})));
    ASSERT_TRUE(SpinUntil([&] { return m_received.size() >= 2; }));
    ASSERT_TRUE(m_pty.Write(Bytes({0xC8})));
    EXPECT_TRUE(m_driver->OpenPort());
    EXPECT_TRUE(m_driver->Connected());
    ASSERT_TRUE(m_pty.Write(Bytes({0x82})));
    ASSERT_TRUE(SpinUntil([&] { return m_received.size() >= 4; }));
    SpinFor(20);
    EXPECT_EQ(Received(), Bytes({0x22, 0x93, 0xC8, 0x82}));
}

TEST_F(CommPortDriverTest, ClosedPortIsQuietAndOpensAgain)
{
    ASSERT_TRUE(m_driver->OpenPort());
    m_driver->ClosePort();
    m_driver->ClosePort();
    EXPECT_FALSE(m_driver->Connected());
    ASSERT_TRUE(m_pty.Write(Bytes({1, 2, 3})));
    SpinFor(50);
    EXPECT_TRUE(m_events.empty());

    // Reopened, bytes come again.
    ASSERT_TRUE(m_driver->OpenPort());
    ASSERT_TRUE(m_pty.Write(Bytes({7, 8})));
    ASSERT_TRUE(SpinUntil([&] { return m_received.size() >= 2 && m_received.back() == 8; }));

    // Destroying the driver closes the port, so another program can have it.
    m_driver.reset();
    QSerialPort other;
    other.setPortName(QString::fromStdString(m_pty.SlavePath()));
    EXPECT_TRUE(other.open(QIODevice::ReadWrite)) << other.errorString().toStdString();
}

TEST_F(CommPortDriverTest, PortChoiceTakesEffectAtTheNextOpen)
{
    PseudoTerminal second;
    ASSERT_TRUE(second.Ok());
    Link(2, second.SlavePath());

    ASSERT_TRUE(m_driver->OpenPort());
    m_driver->SetComPort(2);
    EXPECT_EQ(m_driver->ComPort(), 2);
    ASSERT_TRUE(m_pty.Write(Bytes({0x01})));
    ASSERT_TRUE(SpinUntil([&] { return !m_received.empty(); }));
    EXPECT_EQ(Received(), Bytes({0x01}));

    m_driver->ClosePort();
    ASSERT_TRUE(m_driver->OpenPort());
    m_received.clear();
    ASSERT_TRUE(m_pty.Write(Bytes({0x01})));
    ASSERT_TRUE(second.Write(Bytes({0x02})));
    ASSERT_TRUE(SpinUntil([&] { return !m_received.empty(); }));
    SpinFor(30);
    EXPECT_EQ(Received(), Bytes({0x02}));
}

TEST_F(CommPortDriverTest, OpenFailsOnAMissingOrNonSerialDevice)
{
    const fs::path plainFile = m_root / "plain";
    std::ofstream(plainFile) << "not a device";
    const struct
    {
        const char *name;
        fs::path target;
    } cases[] = {
        {"link to nothing", m_root / "gone"},
        {"link to /dev/null", "/dev/null"},
        {"link to a plain file", plainFile},
        {"link to a folder", m_root},
    };
    m_driver->SetComPort(5);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        Link(5, c.target);
        EXPECT_FALSE(m_driver->OpenPort());
        EXPECT_FALSE(m_driver->Connected());
    }

    // No link and no serial port of that number on this machine.
    if (QSerialPortInfo::availablePorts().size() < 8) {
        m_driver->SetComPort(8);
        EXPECT_FALSE(m_driver->OpenPort());
    }
    SpinFor(30);
    EXPECT_TRUE(m_events.empty());
}

TEST_F(CommPortDriverTest, PortInUseByAnotherProgramFailsUntilReleased)
{
    QSerialPort other;
    other.setPortName(QString::fromStdString(m_pty.SlavePath()));
    ASSERT_TRUE(other.open(QIODevice::ReadWrite)) << other.errorString().toStdString();
    EXPECT_FALSE(m_driver->OpenPort());
    EXPECT_FALSE(m_driver->Connected());

    other.close();
    EXPECT_TRUE(m_driver->OpenPort());
}

TEST_F(CommPortDriverTest, VanishingDeviceClosesThePortWithoutSpinning)
{
    ASSERT_TRUE(m_driver->OpenPort());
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
    EXPECT_FALSE(m_driver->Connected());
    EXPECT_FALSE(Port()->isOpen());
    // A handler that let Qt go on reading the dead line would see thousands of these.
    EXPECT_LT(activity.count, 20);
    EXPECT_LT(errors, 5);

    // A new device behind the link opens again. (Not checked: that the old link now fails,
    // as the system may already have given the dead terminal's name to a new one.)
    PseudoTerminal back;
    ASSERT_TRUE(back.Ok());
    Link(1, back.SlavePath());
    ASSERT_TRUE(m_driver->OpenPort());
    m_received.clear();
    ASSERT_TRUE(back.Write(Bytes({0x22, 0xFE, 0xC8, 0x17})));
    ASSERT_TRUE(SpinUntil([&] { return m_received.size() >= 4; }));
    EXPECT_EQ(Received(), Bytes({0x22, 0xFE, 0xC8, 0x17}));
}

// A device that vanishes raises portLost once. While its comN link is missing the lost port
// is not opened on whatever serial port the system reports first (on machines that have
// one, that is another device); the link's return brings it back.
TEST_F(CommPortDriverTest, LostPortIsAwaitedThroughItsLink)
{
    int lost = 0;
    QObject::connect(m_driver.get(), &QtSerialLink::portLost, [&lost] { ++lost; });
    ASSERT_TRUE(m_driver->OpenPort());
    m_pty.CloseMaster();
    ASSERT_TRUE(SpinUntil([&] { return lost > 0; }));
    SpinFor(100);
    EXPECT_EQ(lost, 1);
    EXPECT_FALSE(m_driver->Connected());

    fs::remove(m_ports / "com1");
    EXPECT_FALSE(m_driver->OpenPort());
    EXPECT_FALSE(m_driver->OpenPort());

    PseudoTerminal back;
    ASSERT_TRUE(back.Ok());
    Link(1, back.SlavePath());
    ASSERT_TRUE(m_driver->OpenPort());
    m_received.clear();
    ASSERT_TRUE(back.Write(Bytes({0x22, 0x93, 0xC8, 0x82})));
    ASSERT_TRUE(SpinUntil([&] { return m_received.size() >= 4; }));

    // Closing a port on purpose is no loss.
    m_driver->ClosePort();
    SpinFor(50);
    EXPECT_EQ(lost, 1);
}

} // namespace
