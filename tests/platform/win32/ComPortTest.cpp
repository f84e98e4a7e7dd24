// The Windows serial port against a real port: under Wine, COMn backed by a pseudo-terminal
// whose far end com_far_end.py plays (it starts this program with --far-end=N). Without a far
// end only the tests that need no port run.
#include "platform/ComPort.h"

#include "WineFarEnd.h"
#include "platform/SteadyClock.h"

#include <chrono>
#include <condition_variable>
#include <gtest/gtest.h>
#include <iostream>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace uego::platform {
namespace {

using test::farEnd;
using test::farEndPort;
using test::farEndSend;

// What the port's callbacks delivered, for the test thread to wait on.
class Received
{
public:
    struct Chunk
    {
        std::vector<std::uint8_t> bytes;
        std::int64_t atMs = 0;
        std::int64_t seenMs = 0; // when the callback ran
    };

    ComPort::DataHandler dataHandler()
    {
        return [this](const char *data, std::size_t size, std::int64_t atMs) {
            const std::int64_t seen = steadyMs();
            std::lock_guard lock(m_mutex);
            m_chunks.push_back({std::vector<std::uint8_t>(data, data + size), atMs, seen});
            m_total += size;
            m_changed.notify_all();
        };
    }
    ComPort::LostHandler lostHandler()
    {
        return [this](int error) {
            std::lock_guard lock(m_mutex);
            ++m_lostCalls;
            m_lostError = error;
            m_changed.notify_all();
        };
    }

    bool waitForBytes(std::size_t total, std::chrono::milliseconds limit = std::chrono::seconds(10))
    {
        std::unique_lock lock(m_mutex);
        return m_changed.wait_for(lock, limit, [&] { return m_total >= total; });
    }
    // Bytes sent while the port was closed may or may not come first.
    bool waitForLastByte(std::uint8_t byte)
    {
        std::unique_lock lock(m_mutex);
        return m_changed.wait_for(lock, std::chrono::seconds(10), [&] {
            return !m_chunks.empty() && m_chunks.back().bytes.back() == byte;
        });
    }
    bool waitForLoss(std::chrono::milliseconds limit = std::chrono::seconds(10))
    {
        std::unique_lock lock(m_mutex);
        return m_changed.wait_for(lock, limit, [&] { return m_lostCalls > 0; });
    }

    std::vector<std::uint8_t> bytes() const
    {
        std::lock_guard lock(m_mutex);
        std::vector<std::uint8_t> all;
        for (const Chunk &chunk : m_chunks)
            all.insert(all.end(), chunk.bytes.begin(), chunk.bytes.end());
        return all;
    }
    std::vector<Chunk> chunks() const
    {
        std::lock_guard lock(m_mutex);
        return m_chunks;
    }
    int lostCalls() const
    {
        std::lock_guard lock(m_mutex);
        return m_lostCalls;
    }
    int lostError() const
    {
        std::lock_guard lock(m_mutex);
        return m_lostError;
    }

private:
    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    std::vector<Chunk> m_chunks;
    std::size_t m_total = 0;
    int m_lostCalls = 0;
    int m_lostError = 0;
};

TEST(ComPortTest, PortThatDoesNotExistFailsWithFileNotFound)
{
    ComPort port;
    Received received;
    // No COM200 anywhere; COM0 is no port at all.
    EXPECT_EQ(port.open(200, received.dataHandler(), received.lostHandler()), 2);
    EXPECT_FALSE(port.isOpen());
    EXPECT_EQ(port.open(0, received.dataHandler(), received.lostHandler()), 2);
    EXPECT_FALSE(port.isOpen());
    port.close(); // nothing open: nothing happens

    const std::vector<ComPortDescription> described = describeComPorts({200});
    ASSERT_EQ(described.size(), 1u);
    EXPECT_EQ(described[0].port, 200);
    EXPECT_FALSE(described[0].present);
}

class ComPortLineTest : public testing::Test
{
protected:
    void SetUp() override
    {
        if (farEndPort() == 0)
            GTEST_SKIP() << "no far end: run through com_far_end.py";
        ASSERT_EQ(farEnd("connect"), "ok");
        ASSERT_EQ(openPort(), 0);
    }

    int openPort()
    {
        return m_port.open(farEndPort(), m_received.dataHandler(), m_received.lostHandler());
    }

    // The far end sends `bytes`; the time before it was asked to.
    std::int64_t send(const std::vector<std::uint8_t> &bytes)
    {
        const std::int64_t before = steadyMs();
        EXPECT_EQ(farEndSend(bytes), "ok");
        return before;
    }

    Received m_received;
    ComPort m_port;
};

TEST_F(ComPortLineTest, LineIs9600Baud8N1BinaryWithoutFlowControl)
{
    EXPECT_EQ(farEnd("settings"), "9600 8N1 no-rtscts no-xonxoff binary");
}

TEST_F(ComPortLineTest, PortWithADeviceIsPresent)
{
    // Wine's mount manager, started with the prefix, makes its own link for the port a moment
    // after the far end made one by hand; until then the port has no device name.
    std::vector<ComPortDescription> described;
    const std::int64_t until = steadyMs() + 5000;
    do {
        described = describeComPorts({200, farEndPort()});
        ASSERT_EQ(described.size(), 2u);
        if (described[1].present)
            break;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    } while (steadyMs() < until);
    EXPECT_FALSE(described[0].present);
    EXPECT_EQ(described[1].port, farEndPort());
    EXPECT_TRUE(described[1].present);
    // Wine's ports are no devices of the ports class: there nothing describes them, so the
    // description is not looked at.
}

TEST_F(ComPortLineTest, EveryByteArrivesInOrderStampedWhenRead)
{
    // Every byte value, control characters, XON/XOFF, CR and LF among them, four times over,
    // sent in four bursts.
    std::vector<std::uint8_t> all;
    std::vector<std::int64_t> sentAfter;
    for (int burst = 0; burst < 4; ++burst) {
        std::vector<std::uint8_t> bytes;
        for (int value = 0; value < 256; ++value)
            bytes.push_back(static_cast<std::uint8_t>(value));
        sentAfter.push_back(send(bytes));
        all.insert(all.end(), bytes.begin(), bytes.end());
        ASSERT_TRUE(m_received.waitForBytes(all.size())) << "burst " << burst;
    }
    EXPECT_EQ(m_received.bytes(), all);

    // Each chunk is stamped after its burst was sent and before its callback ran; the stamps
    // never go back.
    std::size_t offset = 0;
    std::int64_t previous = 0;
    for (const Received::Chunk &chunk : m_received.chunks()) {
        const std::size_t burst = offset / 256;
        EXPECT_GE(chunk.atMs, sentAfter[burst]) << "chunk at byte " << offset;
        EXPECT_LE(chunk.atMs, chunk.seenMs) << "chunk at byte " << offset;
        EXPECT_GE(chunk.atMs, previous);
        previous = chunk.atMs;
        offset += chunk.bytes.size();
    }
    EXPECT_EQ(m_received.lostCalls(), 0);
}

TEST_F(ComPortLineTest, QuietLineIsNotALostDevice)
{
    // Many read time-outs in a row, each followed by a look at the line; under Wine the
    // pseudo-terminal cannot report modem lines at all.
    std::this_thread::sleep_for(std::chrono::milliseconds(600));
    EXPECT_EQ(m_received.lostCalls(), 0);
    send({0x22, 0x10});
    ASSERT_TRUE(m_received.waitForBytes(2));
    EXPECT_EQ(m_received.bytes(), (std::vector<std::uint8_t>{0x22, 0x10}));
    EXPECT_EQ(m_received.lostCalls(), 0);
}

TEST_F(ComPortLineTest, FarEndClosingIsALostDeviceOnce)
{
    send({1, 2, 3});
    ASSERT_TRUE(m_received.waitForBytes(3));
    ASSERT_EQ(farEnd("hangup"), "ok");

    ASSERT_TRUE(m_received.waitForLoss());
    EXPECT_NE(m_received.lostError(), 0);
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_EQ(m_received.lostCalls(), 1);
    EXPECT_EQ(m_received.bytes(), (std::vector<std::uint8_t>{1, 2, 3}));
    std::cout << "far end closed: error " << m_received.lostError() << std::endl;

    // The port stays open until closed; then it opens again once the device is back.
    EXPECT_TRUE(m_port.isOpen());
    m_port.close();
    ASSERT_EQ(farEnd("connect"), "ok");
    ASSERT_EQ(openPort(), 0);
    send({4});
    ASSERT_TRUE(m_received.waitForBytes(4));
    EXPECT_EQ(m_received.bytes(), (std::vector<std::uint8_t>{1, 2, 3, 4}));
}

TEST_F(ComPortLineTest, CloseEndsTheReaderAndFreesThePort)
{
    send({7});
    ASSERT_TRUE(m_received.waitForBytes(1));

    const auto start = std::chrono::steady_clock::now();
    m_port.close();
    const auto took = std::chrono::steady_clock::now() - start;
    std::cout << "close took "
              << std::chrono::duration_cast<std::chrono::milliseconds>(took).count() << " ms"
              << std::endl;
    EXPECT_FALSE(m_port.isOpen());

    // Nothing is delivered after close, and the lost callback is not raised by it.
    send({8, 9});
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_EQ(m_received.bytes(), std::vector<std::uint8_t>{7});
    EXPECT_EQ(m_received.lostCalls(), 0);

    // The port opens again at once, and gets what the far end sends from then on.
    ASSERT_EQ(openPort(), 0);
    send({10});
    EXPECT_TRUE(m_received.waitForLastByte(10));
}

} // namespace
} // namespace uego::platform

int main(int argc, char **argv)
{
    testing::InitGoogleTest(&argc, argv);
    if (!uego::test::setUpFarEnd(argc, argv))
        return 1;
    return RUN_ALL_TESTS();
}
