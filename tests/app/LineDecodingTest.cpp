// The read path over real pseudo-terminals: the serial link reads whatever the line brings
// and the decoder takes every frame of it, at full line rate, and a captured line gives the
// same readings whether it is decoded directly or played through the link.
#include "ControllerFrame.h"
#include "FrameDecoder.h"
#include "PortsFolder.h"
#include "PseudoTerminal.h"
#include "QtSerialLink.h"
#include "TestProgramFiles.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace fs = std::filesystem;
using uego::FrameDecoder;
using uego::test::PortsFolder;
using uego::test::PseudoTerminal;

namespace {

// The mixture byte of each reading and its supply voltage in millivolts.
using Readings = std::vector<std::pair<std::uint8_t, long>>;

void spinFor(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

bool spinUntil(const std::function<bool()> &done, int timeoutMs)
{
    QElapsedTimer timer;
    timer.start();
    while (!done()) {
        if (timer.elapsed() > timeoutMs)
            return false;
        spinFor(5);
    }
    return true;
}

void add(Readings &readings, const std::vector<uego::Reading> &taken)
{
    for (const uego::Reading &reading : taken)
        readings.emplace_back(reading.mixture, std::lround(reading.supplyVolts * 1000));
}

// One read of a captured line: its bytes and when it came, in milliseconds from the start.
struct CapturedRead
{
    std::int64_t atMs = 0;
    std::vector<std::uint8_t> bytes;
};

// A captured line as text: one read a line, its time in milliseconds and its bytes in
// hexadecimal ("12 22 93 C8 82"); lines starting with # are comments.
std::vector<CapturedRead> readCapture(const fs::path &path)
{
    std::ifstream in(path);
    std::vector<CapturedRead> reads;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#')
            continue;
        std::istringstream fields(line);
        CapturedRead read;
        fields >> read.atMs;
        unsigned value = 0;
        while (fields >> std::hex >> value)
            read.bytes.push_back(static_cast<std::uint8_t>(value));
        reads.push_back(std::move(read));
    }
    return reads;
}

// The link over a pseudo-terminal linked as com1, every read pushed to a decoder as the
// window does.
class LineDecodingTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_pty.ok()) << "no pseudo-terminal";
        m_ports.link(1, m_pty.slavePath());
        m_link = std::make_unique<QtSerialLink>(m_ports.path());
        QObject::connect(
            m_link.get(), &QtSerialLink::bytesArrived,
            [this](const QByteArray &bytes, qint64 atMs) {
                const auto *first = reinterpret_cast<const std::uint8_t *>(bytes.constData());
                add(m_readings,
                    m_decoder.push({first, static_cast<std::size_t>(bytes.size())}, atMs));
            });
        ASSERT_TRUE(m_link->openPort());
    }

    void TearDown() override { m_link.reset(); }

    PortsFolder m_ports;
    PseudoTerminal m_pty;
    std::unique_ptr<QtSerialLink> m_link;
    FrameDecoder m_decoder;
    Readings m_readings;
};

// 9600 baud carries 240 four-byte frames a second. For two seconds the controller sends them
// back to back, each with its own reading: every one of them is decoded, in order.
TEST_F(LineDecodingTest, EveryFrameAtFullLineRate)
{
    constexpr int kFrames = 480;
    Readings sent;
    std::vector<std::vector<std::uint8_t>> frames;
    for (int i = 0; i < kFrames; ++i) {
        const auto mixture = static_cast<std::uint8_t>(40 + i % 200); // never 0x22 nor 254
        const auto volts = static_cast<std::uint8_t>(150 + i / 200);
        frames.push_back(uego::test::controllerFrame(mixture, volts));
        sent.emplace_back(mixture, std::lround(volts * 62.7450976)); // 62.745 mV a count
    }

    std::atomic<bool> written{false};
    std::thread controller([&] {
        using namespace std::chrono;
        const auto start = steady_clock::now();
        for (int i = 0; i < kFrames; ++i) {
            std::this_thread::sleep_until(start + microseconds(i * 1'000'000LL / 240));
            m_pty.write(frames[static_cast<std::size_t>(i)]);
        }
        written = true;
    });
    const bool all = spinUntil([&] { return written && m_readings.size() >= sent.size(); }, 10000);
    controller.join();
    spinFor(20);

    EXPECT_TRUE(all) << m_readings.size() << " of " << sent.size() << " frames decoded";
    EXPECT_EQ(m_readings, sent);
}

// A line captured from the emulator (frames, warm-up, noise, frames cut short, stray bytes,
// a stray byte before a silence, bad check bytes) played through the link at its own pace:
// the readings are those of the capture decoded directly.
//
// The pauses of a line are far from the 50 ms that cut a frame: within a stream the bytes come
// a few milliseconds apart, a silence lasts 100 ms or more. Played here, reads that came
// within 50 ms of the one before are written at once, and a longer pause is never made
// shorter than the capture's, so that a busy machine cannot move a pause across the limit.
TEST_F(LineDecodingTest, CapturedLineGivesTheSameReadingsThroughTheLink)
{
    const std::string file = uego::test::besideTestProgram(UEGO_CAPTURED_LINE).string();
    const std::vector<CapturedRead> capture = readCapture(file);
    ASSERT_FALSE(capture.empty()) << file;

    FrameDecoder direct;
    Readings expected;
    int cutShort = 0; // reads that end in the emulator's cut frame (22 9F) before a silence
    for (std::size_t i = 0; i < capture.size(); ++i) {
        add(expected, direct.push(capture[i].bytes, capture[i].atMs));
        if (i > 0) {
            const std::int64_t pause = capture[i].atMs - capture[i - 1].atMs;
            ASSERT_TRUE(pause <= 50 || pause >= 100)
                << "a pause of " << pause << " ms at " << capture[i].atMs << " ms";
            const std::vector<std::uint8_t> &before = capture[i - 1].bytes;
            if (pause >= 100 && before.size() >= 2 && before[before.size() - 2] == 0x22 &&
                before.back() == 0x9F)
                ++cutShort;
        }
    }
    ASSERT_GT(expected.size(), 100u) << "the capture holds frames";
    ASSERT_GT(cutShort, 0) << "the capture holds frames cut short";

    struct Write
    {
        std::int64_t pauseMs; // since the write before
        std::vector<std::uint8_t> bytes;
    };
    std::vector<Write> writes;
    for (std::size_t i = 0; i < capture.size(); ++i) {
        const std::int64_t pause = i > 0 ? capture[i].atMs - capture[i - 1].atMs : 0;
        if (!writes.empty() && pause <= 50) {
            std::vector<std::uint8_t> &bytes = writes.back().bytes;
            bytes.insert(bytes.end(), capture[i].bytes.begin(), capture[i].bytes.end());
        } else {
            writes.push_back({pause, capture[i].bytes});
        }
    }

    std::atomic<bool> written{false};
    std::thread controller([&] {
        for (const Write &write : writes) {
            std::this_thread::sleep_for(std::chrono::milliseconds(write.pauseMs));
            m_pty.write(write.bytes);
        }
        written = true;
    });
    const bool all =
        spinUntil([&] { return written.load(); }, static_cast<int>(capture.back().atMs) + 20000);
    controller.join();
    spinUntil([&] { return m_readings.size() >= expected.size(); }, 2000);
    spinFor(20);

    EXPECT_TRUE(all);
    EXPECT_EQ(m_readings, expected);
}

} // namespace
