// The frame decoder against byte streams as the link reads them: a table of streams, each
// from a chosen starting state, with everything the decoder hands on; then the same stream in
// any pieces gives the same readings.
#include "FrameDecoder.h"

#include "Fakes.h"
#include "Monitor.h"
#include "WireProtocol.h"

#include <array>
#include <cstdint>
#include <gtest/gtest.h>
#include <optional>
#include <ostream>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace uego::test {
namespace {

using Bytes = std::vector<std::uint8_t>;
using Frame = std::array<std::uint8_t, 4>; // sync, mixture, volts, check

constexpr Frame kNoFrame{0, 0, 0, 0};
constexpr Frame kNormal{0x22, 0x93, 0xC8, 0x82}; // 14.7, 12.549 V
constexpr Frame kWarmup{0x22, 0xFE, 0xC8, 0x17};
constexpr Frame kOther{0x22, 0xA0, 0xB4, 0x89};     // 16.0, 11.294 V
constexpr Frame kSyncVolts{0x22, 0x93, 0x22, 0x28}; // a sync byte as the volts
constexpr Frame kSyncCheck{0x22, 0x93, 0x28, 0x22}; // a sync byte as the check

enum class Start
{
    Fresh,       // nothing received yet, readouts as laid out (enabled)
    FreshGreyed, // nothing received yet, readouts greyed by the watchdog
    AfterOther,  // kOther accepted, link since lost: lamps off, readouts greyed
    InWarmup,    // kWarmup accepted, readouts greyed, warm-up shown
};

// Bytes read together, `afterMs` after the read before.
struct Piece
{
    int afterMs;
    Bytes bytes;
};

struct Expect
{
    Frame frame; // the frame of the last reading handed on; kNoFrame: none yet
    double supplyVolts;
    bool warmingUp;
    bool readoutsEnabled;
    int readings; // good frames decoded: the online lamp lit and the countdown reloaded
};

struct DecoderCase
{
    const char *name;
    Start start;
    std::vector<Piece> stream;
    Expect expect;
};

void PrintTo(const DecoderCase &c, std::ostream *os)
{
    *os << c.name;
}

Bytes of(const Frame &frame)
{
    return {frame.begin(), frame.end()};
}

Bytes join(std::initializer_list<Bytes> parts)
{
    Bytes out;
    for (const Bytes &part : parts)
        out.insert(out.end(), part.begin(), part.end());
    return out;
}

Bytes noise(int count)
{
    Bytes noise;
    for (int i = 0; i < count; ++i)
        noise.push_back(i % 2 ? 0x00 : 0xFF);
    return noise;
}

constexpr double kNormalVolts = 200 * 0.0627450976;
constexpr double kOtherVolts = 180 * 0.0627450976;

const DecoderCase kCases[] = {
    // name, start, stream,
    //     {frame of the last reading, volts, warming up, readouts enabled, readings}
    {"Accepted", Start::Fresh, {{0, of(kNormal)}}, {kNormal, kNormalVolts, false, true, 1}},
    {"AcceptedEnablesGreyedReadouts",
     Start::AfterOther,
     {{0, of(kNormal)}},
     {kNormal, kNormalVolts, false, true, 1}},
    {"WarmupKeepsReadoutsEnabled",
     Start::Fresh,
     {{0, of(kWarmup)}},
     {kWarmup, kNormalVolts, true, true, 1}},
    {"WarmupKeepsReadoutsGreyed",
     Start::FreshGreyed,
     {{0, of(kWarmup)}},
     {kWarmup, kNormalVolts, true, false, 1}},
    {"EndOfWarmup", Start::InWarmup, {{0, of(kNormal)}}, {kNormal, kNormalVolts, false, true, 1}},
    // Several frames in one read: each is taken in turn, the last one stands.
    {"FramesInOneRead",
     Start::Fresh,
     {{0, join({of(kNormal), of(kWarmup), of(kOther)})}},
     {kOther, kOtherVolts, false, true, 3}},
    {"FrameInPieces",
     Start::AfterOther,
     {{0, {0x22}}, {1, {0x93}}, {2, {0xC8}}, {1, {0x82}}},
     {kNormal, kNormalVolts, false, true, 1}},
    // A bad frame changes nothing: before any good frame the readouts stay greyed and the
    // lamp dark, with nothing to show.
    {"BadCheckBeforeGoodFrame",
     Start::FreshGreyed,
     {{0, {0x22, 0x93, 0xC8, 0x83}}},
     {kNoFrame, 0.0, false, false, 0}},
    {"BadCheckAfterGoodFrame",
     Start::AfterOther,
     {{0, {0x22, 0x93, 0xC8, 0x83}}},
     {kOther, kOtherVolts, false, false, 0}},
    {"BadCheckKeepsWarmup",
     Start::InWarmup,
     {{0, {0x22, 0xFE, 0xC8, 0x18}}},
     {kWarmup, kNormalVolts, true, false, 0}},
    {"DoubleSync",
     Start::AfterOther,
     {{0, {0x22, 0x22, 0x93, 0xC8, 0x82}}},
     {kNormal, kNormalVolts, false, true, 1}},
    // The third 0x22 is the mixture byte: 22 22 22 93 C8 fails its check (0x28 expected).
    // The bytes behind its sync are looked at again: 22 22 93 C8 is a frame begun.
    {"TripleSync",
     Start::AfterOther,
     {{0, {0x22, 0x22, 0x22, 0x93, 0xC8}}},
     {kOther, kOtherVolts, false, false, 0}},
    {"TripleSyncThenCheck",
     Start::AfterOther,
     {{0, {0x22, 0x22, 0x22, 0x93, 0xC8}}, {1, {0x82}}},
     {kNormal, kNormalVolts, false, true, 1}},
    // A stray sync in front of a frame takes its first bytes into a frame that fails; the
    // frame is found behind it.
    {"StraySyncInFrontOfAFrame",
     Start::AfterOther,
     {{0, join({{0x55, 0x22, 0x17}, of(kNormal)})}},
     {kNormal, kNormalVolts, false, true, 1}},
    {"SyncAsVoltsByte",
     Start::Fresh,
     {{0, join({of(kSyncVolts), of(kNormal)})}},
     {kNormal, kNormalVolts, false, true, 2}},
    {"SyncAsCheckByte",
     Start::Fresh,
     {{0, join({of(kSyncCheck), of(kOther)})}},
     {kOther, kOtherVolts, false, true, 2}},
    {"SyncAsCheckByteLast",
     Start::Fresh,
     {{0, join({of(kNormal), of(kSyncCheck)})}},
     {kSyncCheck, 40 * 0.0627450976, false, true, 2}},
    // Noise before a sync is skipped, however much of it there is.
    {"NoiseThenFrame",
     Start::AfterOther,
     {{0, join({noise(19), of(kNormal)})}},
     {kNormal, kNormalVolts, false, true, 1}},
    {"LongNoiseThenFrame",
     Start::AfterOther,
     {{0, join({noise(500), of(kNormal)})}},
     {kNormal, kNormalVolts, false, true, 1}},
    {"NoiseOnly", Start::AfterOther, {{0, noise(64)}}, {kOther, kOtherVolts, false, false, 0}},
    // A pause inside a frame: up to 50 ms between two bytes is a frame, more is not.
    {"Pause49msInsideFrame",
     Start::AfterOther,
     {{0, {0x22, 0x93}}, {49, {0xC8, 0x82}}},
     {kNormal, kNormalVolts, false, true, 1}},
    {"Pause50msInsideFrame",
     Start::AfterOther,
     {{0, {0x22}}, {50, {0x93}}, {50, {0xC8}}, {50, {0x82}}},
     {kNormal, kNormalVolts, false, true, 1}},
    {"Pause51msInsideFrame",
     Start::AfterOther,
     {{0, {0x22, 0x93}}, {51, {0xC8, 0x82}}},
     {kOther, kOtherVolts, false, false, 0}},
    {"Pause51msBeforeCheck",
     Start::InWarmup,
     {{0, {0x22, 0xFE, 0xC8}}, {51, {0x17}}},
     {kWarmup, kNormalVolts, true, false, 0}},
    // Frames cut short by silence where a receiver that repeated the last byte into the
    // silence would find a passing check: 22 9F 9F 9F and 22 93 25 25.
    {"CutAfterMixture",
     Start::FreshGreyed,
     {{0, {0x22, 0x9F}}, {400, {0x9F, 0x9F}}},
     {kNoFrame, 0.0, false, false, 0}},
    {"CutAfterVolts",
     Start::AfterOther,
     {{0, {0x22, 0x93, 0x25}}, {400, {0x25}}},
     {kOther, kOtherVolts, false, false, 0}},
    // The byte after the pause starts the hunt afresh: here it is the next frame's sync.
    {"CutAfterSyncThenFrame",
     Start::AfterOther,
     {{0, {0x22}}, {1000, of(kNormal)}},
     {kNormal, kNormalVolts, false, true, 1}},
    {"CutAfterSecondSyncThenFrame",
     Start::AfterOther,
     {{0, {0x22, 0x22}}, {60, of(kWarmup)}},
     {kWarmup, kNormalVolts, true, false, 1}},
    // Pauses between frames are no fault.
    {"PauseBetweenFrames",
     Start::Fresh,
     {{0, of(kOther)}, {5000, of(kNormal)}},
     {kNormal, kNormalVolts, false, true, 2}},
    {"StrayByteThenSilence",
     Start::AfterOther,
     {{0, {0x22}}},
     {kOther, kOtherVolts, false, false, 0}},
};

// The monitor's logic, brought to a starting state through its own events: frames received,
// watchdog ticks. Beside it a bare decoder takes the same bytes at the same times (and loses a
// frame begun where the watchdog does), for what the decoder itself makes of them.
struct Rig : MonitorRig<>
{
    explicit Rig(Start start)
    {
        switch (start) {
        case Start::Fresh:
            break;
        case Start::FreshGreyed:
            watchdogTicks(1); // nothing received: the link is lost at once
            decoder.dropPartialFrame();
            break;
        case Start::AfterOther:
            feed(of(kOther));
            watchdogTicks(5);
            decoder.dropPartialFrame();
            break;
        case Start::InWarmup:
            watchdogTicks(5);
            feed(of(kWarmup));
            watchdogTicks(2); // three ticks left
            break;
        }
        nowMs += 1000;
    }

    // Bytes read from the line now, by the monitor and by the bare decoder.
    std::vector<Reading> feed(const Bytes &bytes)
    {
        push(bytes);
        std::vector<Reading> readings = decoder.push(bytes, nowMs);
        if (!readings.empty())
            last = readings.back();
        return readings;
    }

    FrameDecoder decoder;
    std::optional<Reading> last; // the last reading the bare decoder handed on
};

// Ticks of the watchdog left in each starting state.
int countdownOf(Start start)
{
    return start == Start::InWarmup ? 3 : 0;
}

class FrameDecoderTable : public testing::TestWithParam<DecoderCase>
{
};

TEST_P(FrameDecoderTable, HandsOnTheGoodFrames)
{
    const DecoderCase &c = GetParam();
    Rig rig(c.start);
    const FakeView &view = rig.view;
    const LampColour onlineBefore = view.lampOf(Lamp::Online);

    int readings = 0;
    for (const Piece &piece : c.stream) {
        rig.nowMs += piece.afterMs;
        readings += static_cast<int>(rig.feed(piece.bytes).size());
    }

    const Expect &e = c.expect;
    if (e.frame == kNoFrame) {
        EXPECT_FALSE(rig.last) << "a reading handed on";
    } else {
        ASSERT_TRUE(rig.last) << "no reading handed on";
        EXPECT_EQ(rig.last->mixture, e.frame[1]);
        EXPECT_NEAR(rig.last->supplyVolts, e.supplyVolts, 1e-9);
        EXPECT_EQ(rig.last->warmingUp, e.frame[1] == 0xFE);
    }
    EXPECT_EQ(view.warmupMessageVisible, e.warmingUp);
    EXPECT_EQ(view.lampOf(Lamp::Warmup), e.warmingUp ? LampColour::Green : LampColour::Off);
    EXPECT_EQ(view.digitalEnabled, e.readoutsEnabled);
    EXPECT_EQ(view.voltsEnabled, e.readoutsEnabled);
    EXPECT_EQ(readings, e.readings);
    const bool accepted = e.readings > 0;
    EXPECT_EQ(view.lampOf(Lamp::Online), accepted ? LampColour::Green : onlineBefore);
    EXPECT_EQ(rig.ticksUntilLost(), accepted ? 5 : countdownOf(c.start));
}

INSTANTIATE_TEST_SUITE_P(Streams, FrameDecoderTable, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<DecoderCase> &tested) {
                             return std::string(tested.param.name);
                         });

TEST(FrameDecoder, CheckAndVoltsOfTheWireFormat)
{
    EXPECT_EQ(frameCheck(0x22, 0x93, 0xC8), 0x82);
    EXPECT_EQ(frameCheck(0x22, 0xFE, 0xC8), 0x17);
    EXPECT_EQ(frameCheck(0x22, 0x22, 0x22), 0x99);
    EXPECT_EQ(frameCheck(0x00, 0x00, 0x00), 0xFF);
    EXPECT_NEAR(supplyVoltsFromByte(200), 12.54901952, 1e-9);
    EXPECT_NEAR(supplyVoltsFromByte(255), 16.00000, 1e-6);
    EXPECT_LT(supplyVoltsFromByte(255), 16.0);
}

// Each reading carries its own frame, in the order the frames came.
TEST(FrameDecoder, ReadingsOfEachFrameInTurn)
{
    FrameDecoder decoder;
    const std::vector<Reading> readings =
        decoder.push(join({of(kNormal), {0x22, 0x93, 0xC8, 0x83}, of(kWarmup), of(kOther)}), 0);
    ASSERT_EQ(readings.size(), 3u) << "the frame with a bad check gives none";
    EXPECT_EQ(readings[0].mixture, 147);
    EXPECT_NEAR(readings[0].supplyVolts, kNormalVolts, 1e-9);
    EXPECT_FALSE(readings[0].warmingUp);
    EXPECT_EQ(readings[1].mixture, 254);
    EXPECT_TRUE(readings[1].warmingUp);
    EXPECT_EQ(readings[2].mixture, 160);
    EXPECT_NEAR(readings[2].supplyVolts, kOtherVolts, 1e-9);
}

// A line of bad frames, noise and cut-short frames before any good frame: read after read
// the readouts stay greyed, the lamps dark, nothing is logged and no reading is handed on.
// The first good frame then goes live.
TEST(FrameDecoder, BadBytesBeforeTheFirstGoodFrameShowNothing)
{
    Rig rig(Start::FreshGreyed); // as the watchdog leaves them
    rig.openPort();
    rig.startLog();
    const FakeView &view = rig.view;
    const std::vector<Piece> line = {
        {0, {0x22, 0x93, 0xC8, 0x83}}, // bad check
        {0, {0x22, 0x9F}},             // cut short
        {200, {0x9F, 0x9F}},
        {0, {0x22, 0x93, 0x25}}, // cut short
        {200, {0x25}},
        {0, {0x22, 0xFE, 0xC8, 0x18}}, // warm-up code, bad check
        {0, Bytes(19, 0x55)},          // noise: no sync
        {1000, {0x22}},                // a stray sync, then silence
    };

    for (const Piece &piece : line) {
        rig.nowMs += piece.afterMs;
        EXPECT_TRUE(rig.feed(piece.bytes).empty());
        rig.sampleTick();
        EXPECT_FALSE(view.digitalEnabled);
        EXPECT_FALSE(view.voltsEnabled);
        EXPECT_EQ(view.lampOf(Lamp::Online), LampColour::Off);
        EXPECT_EQ(view.lampOf(Lamp::Warmup), LampColour::Off);
        EXPECT_FALSE(view.warmupMessageVisible);
        EXPECT_FALSE(rig.last);
        EXPECT_TRUE(rig.log.records.empty()) << "nothing live to sample";
    }

    rig.nowMs += 1000;
    EXPECT_EQ(rig.feed(of(kNormal)).size(), 1u);
    EXPECT_TRUE(view.digitalEnabled);
    EXPECT_EQ(view.lampOf(Lamp::Online), LampColour::Green);
    rig.sampleTick();
    EXPECT_EQ(rig.log.records, std::vector<std::string>{"14.7"});
    EXPECT_EQ(rig.ticksUntilLost(), 5);
}

// A frame begun on one port is not finished by the bytes of the next, however soon they come:
// the online lamp stays dark.
TEST(FrameDecoder, PortChangeDropsAFrameBegun)
{
    MonitorRig<> rig;
    rig.link.portPresent[1] = rig.link.portPresent[2] = true;
    rig.openPort();
    rig.push({0x22, 0x93});
    rig.monitor.onPortChosen(2);
    rig.push({0xC8, 0x82});
    EXPECT_EQ(rig.view.lampOf(Lamp::Online), LampColour::Off);

    rig.push({0x22, 0x93});
    rig.monitor.onPortLost();
    rig.push({0xC8, 0x82});
    EXPECT_EQ(rig.view.lampOf(Lamp::Online), LampColour::Off);
}

// --- Any pieces, the same readings ---------------------------------------------------------

// A byte of a line and when it was read.
struct TimedByte
{
    std::uint8_t byte;
    std::int64_t atMs;
};

// What a decoder made of a whole line.
struct Decoded
{
    std::vector<std::pair<std::uint8_t, double>> readings; // mixture and volts of each

    void add(const std::vector<Reading> &taken)
    {
        for (const Reading &reading : taken)
            readings.emplace_back(reading.mixture, reading.supplyVolts);
    }
    bool operator==(const Decoded &) const = default;
};

// A random line: good frames, warm-up frames, frames with a bad check, frames cut short,
// noise rich in sync bytes, and pauses of every kind between the bytes.
std::vector<TimedByte> randomLine(std::mt19937 &rng)
{
    std::vector<TimedByte> line;
    std::int64_t now = 0;
    const int pauses[] = {0, 0, 0, 0, 1, 2, 49, 50, 51, 300};
    auto pause = [&] { return pauses[rng() % std::size(pauses)]; };
    auto add = [&](std::uint8_t byte, std::int64_t gapMs) {
        now += gapMs;
        line.push_back({byte, now});
    };
    auto frame = [&](std::uint8_t mixture, std::uint8_t volts) {
        return Frame{kSyncByte, mixture, volts, frameCheck(kSyncByte, mixture, volts)};
    };
    const int pieces = 1 + static_cast<int>(rng() % 40);
    for (int i = 0; i < pieces; ++i) {
        const auto mixture = static_cast<std::uint8_t>(rng() % 3 == 0 ? 254 : rng());
        const auto volts = static_cast<std::uint8_t>(rng());
        Frame f = frame(mixture, volts);
        switch (rng() % 6) {
        case 0: // bad check
            f[3] = static_cast<std::uint8_t>(f[3] ^ (1u << (rng() % 8)));
            [[fallthrough]];
        case 1:
        case 2: // a whole frame, its bytes close together
            for (std::uint8_t byte : f)
                add(byte, rng() % 4 == 0 ? pause() : 0);
            break;
        case 3: { // cut short
            const std::size_t kept = 1 + rng() % 3;
            for (std::size_t b = 0; b < kept; ++b)
                add(f[b], 0);
            add(static_cast<std::uint8_t>(rng()), 51 + rng() % 500);
            break;
        }
        default: { // noise, a third of it sync bytes
            const int count = 1 + static_cast<int>(rng() % 12);
            for (int n = 0; n < count; ++n)
                add(rng() % 3 == 0 ? kSyncByte : static_cast<std::uint8_t>(rng()), pause());
            break;
        }
        }
        add(static_cast<std::uint8_t>(rng() % 2 ? kSyncByte : 0x55), pause());
    }
    return line;
}

// Feeds the line in reads: a read ends where the next byte's time differs, and also wherever
// `cutHere` says so.
template <class Cut> Decoded feed(const std::vector<TimedByte> &line, Cut cutHere)
{
    FrameDecoder decoder;
    Decoded decoded;
    Bytes read;
    std::int64_t readAt = 0;
    for (std::size_t i = 0; i < line.size(); ++i) {
        if (!read.empty() && (line[i].atMs != readAt || cutHere(i))) {
            decoded.add(decoder.push(read, readAt));
            read.clear();
        }
        readAt = line[i].atMs;
        read.push_back(line[i].byte);
    }
    decoded.add(decoder.push(read, readAt));
    return decoded;
}

TEST(FrameDecoderPieces, AnyPiecesGiveTheReadingsOfTheWholeStream)
{
    for (std::uint32_t seed = 1; seed <= 2000; ++seed) {
        std::mt19937 rng(seed);
        const std::vector<TimedByte> line = randomLine(rng);

        const Decoded whole = feed(line, [](std::size_t) { return false; });
        const Decoded byByte = feed(line, [](std::size_t) { return true; });
        std::mt19937 cuts(seed * 7919u);
        const Decoded randomPieces = feed(line, [&](std::size_t) { return cuts() % 3 == 0; });

        ASSERT_EQ(byByte, whole) << "seed " << seed;
        ASSERT_EQ(randomPieces, whole) << "seed " << seed;
    }
}

// A stream read all at once (no pauses at all) gives the same readings in any pieces, and
// finds every good frame that noise without sync bytes separates.
TEST(FrameDecoderPieces, EveryFrameBetweenNoiseIsFound)
{
    for (std::uint32_t seed = 1; seed <= 500; ++seed) {
        std::mt19937 rng(seed);
        std::vector<TimedByte> line;
        std::vector<std::pair<std::uint8_t, double>> sent;
        const int frames = 1 + static_cast<int>(rng() % 30);
        for (int i = 0; i < frames; ++i) {
            for (std::uint32_t n = rng() % 6; n > 0; --n) {
                auto byte = static_cast<std::uint8_t>(rng());
                line.push_back({byte == kSyncByte ? std::uint8_t{0x23} : byte, 0});
            }
            const auto mixture = static_cast<std::uint8_t>(rng());
            const auto volts = static_cast<std::uint8_t>(rng());
            const Frame frame{kSyncByte, mixture, volts, frameCheck(kSyncByte, mixture, volts)};
            // A mixture byte 0x22 reads as a second sync: the format cannot tell them apart.
            if (mixture == kSyncByte)
                continue;
            sent.emplace_back(mixture, supplyVoltsFromByte(volts));
            for (std::uint8_t byte : frame)
                line.push_back({byte, 0});
        }
        std::mt19937 cuts(seed);
        const Decoded pieces = feed(line, [&](std::size_t) { return cuts() % 2 == 0; });
        EXPECT_EQ(pieces.readings, sent) << "seed " << seed;
        EXPECT_EQ(pieces, feed(line, [](std::size_t) { return false; })) << "seed " << seed;
    }
}

} // namespace
} // namespace uego::test
