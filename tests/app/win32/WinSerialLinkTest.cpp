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
        link.SetComPort(farEndPort());
    }

    void watchLink()
    {
        QObject::connect(
            &link, &WinSerialLink::bytesArrived, [this](const QByteArray &data, qint64 atMs) {
                onLinkThread = onLinkThread && QThread::currentThread() == link.thread();
                received += data;
                stamps.push_back(atMs);
            });
        QObject::connect(&link, &WinSerialLink::portLost, [this] { ++lost; });
    }

    bool waitForBytes(qsizetype count)
    {
        return QTest::qWaitFor([&] { return received.size() >= count; }, 10000);
    }

    WinSerialLink link;
    QByteArray received;
    std::vector<qint64> stamps;
    bool onLinkThread = true;
    int lost = 0;
};

TEST_F(WinSerialLinkTest, BytesArriveInOrderOnTheLinksThread)
{
    ASSERT_TRUE(link.OpenPort());
    EXPECT_TRUE(link.Connected());
    QByteArray sent;
    for (int burst = 0; burst < 3; ++burst) {
        std::vector<std::uint8_t> bytes;
        for (int value = 0; value < 256; ++value)
            bytes.push_back(static_cast<std::uint8_t>(value ^ burst));
        ASSERT_EQ(farEndSend(bytes), "ok");
        sent.append(reinterpret_cast<const char *>(bytes.data()), qsizetype(bytes.size()));
    }
    ASSERT_TRUE(waitForBytes(sent.size()));
    EXPECT_EQ(received, sent);
    EXPECT_TRUE(onLinkThread);
    for (std::size_t i = 1; i < stamps.size(); ++i)
        EXPECT_LE(stamps[i - 1], stamps[i]);

    // Opening an open port changes nothing: the bytes keep coming.
    EXPECT_TRUE(link.OpenPort());
    ASSERT_EQ(farEndSend({0x22}), "ok");
    ASSERT_TRUE(waitForBytes(sent.size() + 1));
    EXPECT_EQ(received.back(), '\x22');
    EXPECT_EQ(lost, 0);
}

TEST_F(WinSerialLinkTest, LostDeviceClosesThePortOnceAndOpensAgainWhenBack)
{
    ASSERT_TRUE(link.OpenPort());
    ASSERT_EQ(farEnd("hangup"), "ok");
    ASSERT_TRUE(QTest::qWaitFor([&] { return lost > 0; }, 10000));
    EXPECT_FALSE(link.Connected());
    QTest::qWait(200);
    EXPECT_EQ(lost, 1);

    ASSERT_EQ(farEnd("connect"), "ok");
    ASSERT_TRUE(link.OpenPort());
    ASSERT_EQ(farEndSend({1, 2}), "ok");
    ASSERT_TRUE(waitForBytes(2));
    EXPECT_EQ(received, QByteArray("\x01\x02", 2));
}

TEST_F(WinSerialLinkTest, NothingOfAClosedPortArrivesAfterItsClose)
{
    ASSERT_TRUE(link.OpenPort());
    ASSERT_EQ(farEndSend({5, 6, 7}), "ok");
    // The reader has read and posted the bytes; the window has not yet taken them.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    link.ClosePort();
    EXPECT_FALSE(link.Connected());
    QTest::qWait(200);
    EXPECT_TRUE(received.isEmpty());
    EXPECT_EQ(lost, 0);

    // Closing a closed port does nothing; choosing another port and back opens it afresh.
    link.ClosePort();
    link.SetComPort(200);
    EXPECT_FALSE(link.OpenPort());
    link.SetComPort(farEndPort());
    ASSERT_TRUE(link.OpenPort());
    ASSERT_EQ(farEndSend({8}), "ok");
    ASSERT_TRUE(QTest::qWaitFor([&] { return received.endsWith('\x08'); }, 10000));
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
