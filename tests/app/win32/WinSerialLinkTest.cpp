// The Windows link against COMn under Wine, with the far end that com_far_end.py plays: the
// reader thread's bytes and the loss of the device reach the link's own thread as signals, in
// order, and nothing of a closed port comes after its close.
#include "WinSerialLink.h"

#include "WineFarEnd.h"

#include <QCoreApplication>
#include <QTest>
#include <QThread>
#include <chrono>
#include <gtest/gtest.h>
#include <thread>
#include <vector>

namespace {

using uego::test::farEnd;
using uego::test::farEndPort;
using uego::test::farEndSend;

class WinSerialLinkTest : public testing::Test
{
protected:
    void SetUp() override
    {
        watchLink();
        if (farEndPort() == 0)
            GTEST_SKIP() << "no far end: run through com_far_end.py";
        ASSERT_EQ(farEnd("connect"), "ok");
        m_link.setComPort(farEndPort());
    }

    void watchLink()
    {
        QObject::connect(
            &m_link, &WinSerialLink::bytesArrived, [this](const QByteArray &data, qint64 atMs) {
                m_onLinkThread = m_onLinkThread && QThread::currentThread() == m_link.thread();
                m_received += data;
                m_stamps.push_back(atMs);
            });
        QObject::connect(&m_link, &WinSerialLink::portLost, [this] { ++m_lost; });
    }

    bool waitForBytes(qsizetype count)
    {
        return QTest::qWaitFor([&] { return m_received.size() >= count; }, 10000);
    }

    WinSerialLink m_link;
    QByteArray m_received;
    std::vector<qint64> m_stamps;
    bool m_onLinkThread = true;
    int m_lost = 0;
};

TEST_F(WinSerialLinkTest, BytesArriveInOrderOnTheLinksThread)
{
    ASSERT_TRUE(m_link.openPort());
    QByteArray sent;
    for (int burst = 0; burst < 3; ++burst) {
        std::vector<std::uint8_t> bytes;
        for (int value = 0; value < 256; ++value)
            bytes.push_back(static_cast<std::uint8_t>(value ^ burst));
        ASSERT_EQ(farEndSend(bytes), "ok");
        sent.append(reinterpret_cast<const char *>(bytes.data()), qsizetype(bytes.size()));
    }
    ASSERT_TRUE(waitForBytes(sent.size()));
    EXPECT_EQ(m_received, sent);
    EXPECT_TRUE(m_onLinkThread);
    for (std::size_t i = 1; i < m_stamps.size(); ++i)
        EXPECT_LE(m_stamps[i - 1], m_stamps[i]);

    // Opening an open port changes nothing: the bytes keep coming.
    EXPECT_TRUE(m_link.openPort());
    ASSERT_EQ(farEndSend({0x22}), "ok");
    ASSERT_TRUE(waitForBytes(sent.size() + 1));
    EXPECT_EQ(m_received.back(), '\x22');
    EXPECT_EQ(m_lost, 0);
}

TEST_F(WinSerialLinkTest, LostDeviceClosesThePortOnceAndOpensAgainWhenBack)
{
    ASSERT_TRUE(m_link.openPort());
    ASSERT_EQ(farEnd("hangup"), "ok");
    ASSERT_TRUE(QTest::qWaitFor([&] { return m_lost > 0; }, 10000));
    QTest::qWait(200);
    EXPECT_EQ(m_lost, 1);

    ASSERT_EQ(farEnd("connect"), "ok");
    ASSERT_TRUE(m_link.openPort());
    ASSERT_EQ(farEndSend({1, 2}), "ok");
    ASSERT_TRUE(waitForBytes(2));
    EXPECT_EQ(m_received, QByteArray("\x01\x02", 2));
}

TEST_F(WinSerialLinkTest, NothingOfAClosedPortArrivesAfterItsClose)
{
    ASSERT_TRUE(m_link.openPort());
    ASSERT_EQ(farEndSend({5, 6, 7}), "ok");
    // The reader has read and posted the bytes; the window has not yet taken them.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    m_link.closePort();
    QTest::qWait(200);
    EXPECT_TRUE(m_received.isEmpty());
    EXPECT_EQ(m_lost, 0);

    // Closing a closed port does nothing; choosing another port and back opens it afresh.
    m_link.closePort();
    m_link.setComPort(200);
    EXPECT_FALSE(m_link.openPort());
    EXPECT_EQ(m_link.openFailure(), uego::PortFailure::NoSuchPort);
    m_link.setComPort(farEndPort());
    ASSERT_TRUE(m_link.openPort());
    ASSERT_EQ(farEndSend({8}), "ok");
    ASSERT_TRUE(QTest::qWaitFor([&] { return m_received.endsWith('\x08'); }, 10000));
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    if (!uego::test::setUpFarEnd(argc, argv))
        return 1;
    return RUN_ALL_TESTS();
}
