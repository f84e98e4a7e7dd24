/*
 * Runs the emulator's scenarios over simulated line time and checks what they send. Most tests go
 * the same way: make builds a scenario from command-line options, drive collects its bursts with
 * their start times, and the test looks at the raw bursts or at the frames decoded from them. Raw
 * bursts are needed where silences, cut frames or stray bytes matter, and joined bytes where a
 * receiver would see one stream. The frame builder, the misreading receiver and the spoiling of
 * good frames are also tested directly, since scenarios depend on such parts.
 */
#include "Scenario.h"

#include "SimOptions.h"
#include "SimTestSupport.h"
#include "WireProtocol.h"

#include <algorithm>
#include <array>
#include <gtest/gtest.h>

namespace uego::sim {
namespace {

using test::concat;
using test::decode;
using test::DecodedFrame;
using test::drive;
using test::kSecondsPerByte;
using test::kWarmingUp;
using test::Sent;
using uego::test::checkByteFor;

// Going through the option parser means that ranges and defaults apply here as well: a test that
// leaves out an option relies on its default. Failures are recorded with expectations because the
// function returns a value, and warnings are dropped.
std::unique_ptr<Scenario> make(const std::vector<std::string> &args)
{
    const ParsedOptions parsed = parseOptions(args);
    EXPECT_TRUE(parsed.options) << parsed.error;
    if (!parsed.options)
        return nullptr;
    std::string error;
    std::vector<std::string> warnings;
    std::unique_ptr<Scenario> scenario = makeScenario(*parsed.options, error, warnings);
    EXPECT_TRUE(scenario) << error;
    return scenario;
}

// Mixture and volts of each frame, with the line time at which it began.
struct TimedFrame
{
    double t;
    DecodedFrame frame;
};

std::vector<TimedFrame> framesOf(const std::vector<Sent> &sent)
{
    // Each burst is decoded on its own and its frames all get the burst's start time. That time is
    // exact for a burst of one frame, and a frame split over two bursts would not be put together;
    // tests that need that join the bytes first.
    std::vector<TimedFrame> out;
    for (const Sent &s : sent)
        for (const DecodedFrame &f : decode(s.burst.bytes))
            out.push_back({s.t, f});
    return out;
}

constexpr int kVolts12 = 191; // 12.0 V is 191.25 counts

TEST(SimFrames, CheckByteCompletesTheSumTo255)
{
    // The four bytes add up to 255 modulo 256. For the first case 0x22 + 0x93 + 0xC8 is 34 + 147 +
    // 200 = 381, and 130 more, 0x82, makes 511, which is 255 after the overflow. The last case
    // overflows twice.
    const struct
    {
        std::uint8_t mixture, volts;
        std::array<std::uint8_t, 4> frame;
    } cases[] = {
        {147, 200, {0x22, 0x93, 0xC8, 0x82}},
        {254, 200, {0x22, 0xFE, 0xC8, 0x17}},
        {0, 0, {0x22, 0x00, 0x00, 0xDD}},
        {255, 255, {0x22, 0xFF, 0xFF, 0xDF}},
    };
    // The casts make the message show numbers; a std::uint8_t would be printed as a character.
    for (const auto &c : cases)
        EXPECT_EQ(makeFrame(c.mixture, c.volts), c.frame) << int(c.mixture) << " " << int(c.volts);

    // A volt is 15.9375 counts, so that 255 stands for 16 V. 13.8 V gives 219.94 and rounds to
    // 220, and voltages outside the range are held at 0 or 255 and do not wrap round.
    EXPECT_EQ(voltsByteFor(12.549), 200);
    EXPECT_EQ(voltsByteFor(13.8), 220);
    EXPECT_EQ(voltsByteFor(-1.0), 0);
    EXPECT_EQ(voltsByteFor(20.0), 255);
}

TEST(SimScenario, SteadySendsOneFrameBackToBackAtTheLineRate)
{
    auto scenario = make({"--scenario", "steady", "--afr", "147", "--volts", "200"});
    const std::vector<Sent> sent = drive(*scenario, 1.0);
    ASSERT_EQ(sent.size(), 240u); // 960 bytes a second, four to a frame
    for (std::size_t i = 0; i < sent.size(); ++i) {
        // The last frame, number 239, begins at 239/240 s. One more would begin at 1.0 s, when the
        // run is over.
        EXPECT_NEAR(sent[i].t, static_cast<double>(i) * 4 * kSecondsPerByte, 1e-9);
        EXPECT_EQ(sent[i].burst.bytes, std::vector<std::uint8_t>({0x22, 0x93, 0xC8, 0x82}));
        EXPECT_EQ(sent[i].burst.silenceAfter, 0.0);
    }
}

TEST(SimScenario, WarmupSendsTheWarmupCodeThenReadings)
{
    auto scenario =
        make({"--scenario", "warmup", "--warmup", "2", "--afr", "150", "--volts", "210"});
    int warming = 0;
    int reading = 0;
    for (const TimedFrame &f : framesOf(drive(*scenario, 4.0))) {
        EXPECT_TRUE(f.frame.checkOk);
        EXPECT_EQ(f.frame.volts, 210);
        // A frame belongs to the phase in which it begins. Two seconds are 480 frames, so the
        // counts of 400 below show that both phases were really seen.
        if (f.t < 2.0) {
            EXPECT_EQ(f.frame.mixture, kWarmingUp) << f.t;
            ++warming;
        } else {
            EXPECT_EQ(f.frame.mixture, 150) << f.t;
            ++reading;
        }
    }
    EXPECT_GT(warming, 400);
    EXPECT_GT(reading, 400);
}

TEST(SimScenario, SweepGoesFromRichToLeanAndBack)
{
    auto scenario = make({"--scenario", "sweep", "--min", "110", "--max", "190", "--period", "10"});
    const std::vector<TimedFrame> frames = framesOf(drive(*scenario, 10.0));
    ASSERT_FALSE(frames.empty());
    EXPECT_EQ(frames.front().frame.mixture, 110);
    int top = 0;
    for (std::size_t i = 1; i < frames.size(); ++i) {
        const int now = frames[i].frame.mixture;
        const int before = frames[i - 1].frame.mixture;
        EXPECT_GE(now, 110);
        EXPECT_LE(now, 190);
        // The mixture may stay the same from one frame to the next, since the frames come far
        // faster than the counts change. Frames beginning from 5.0 to 5.01 s are not held to a
        // direction, as the turn falls there.
        if (frames[i].t < 5.0) {
            EXPECT_GE(now, before) << frames[i].t;
        } else if (frames[i].t > 5.01) {
            EXPECT_LE(now, before) << frames[i].t;
        }
        top = std::max(top, now);
    }
    EXPECT_EQ(top, 190);
    // The last frame begins about 4 ms before the period is over, so it must be within one count
    // of the start.
    EXPECT_LE(frames.back().frame.mixture, 111);
}

TEST(SimScenario, SagTakesTheSupplyBelow12VoltsAndBack)
{
    auto scenario = make({"--scenario", "sag", "--period", "12"});
    const std::vector<TimedFrame> frames = framesOf(drive(*scenario, 12.0));
    // The extremes start at the opposite ends of the range so that the first frame sets both. The
    // lowest value, 170 counts, is about 10.7 V, and 220 is 13.8 V.
    int lowest = 255;
    int highest = 0;
    for (const TimedFrame &f : frames) {
        EXPECT_EQ(f.frame.mixture, 147);
        lowest = std::min<int>(lowest, f.frame.volts);
        highest = std::max<int>(highest, f.frame.volts);
    }
    EXPECT_EQ(lowest, 170);
    EXPECT_LT(lowest, kVolts12);
    EXPECT_EQ(highest, 220);
    EXPECT_EQ(frames.front().frame.volts, 220);
    EXPECT_EQ(frames.back().frame.volts, 220);
}

TEST(SimScenario, DemoWarmsUpThenDrivesWithASagNowAndThen)
{
    auto scenario = make({"--scenario", "demo", "--seed", "7"});
    const std::vector<Sent> sent = drive(*scenario, 60.0);
    const std::vector<TimedFrame> frames = framesOf(sent);
    int lowMixture = 255;
    int highMixture = 0;
    int sagFrames = 0;
    for (const TimedFrame &f : frames) {
        EXPECT_TRUE(f.frame.checkOk);
        // No warm-up option is given, so this relies on the demo's own 3 s. After them the warm-up
        // code must not come back, and it would also upset the extremes gathered below.
        if (f.t < 3.0) {
            EXPECT_EQ(f.frame.mixture, kWarmingUp) << f.t;
            continue;
        }
        ASSERT_NE(f.frame.mixture, kWarmingUp) << f.t;
        EXPECT_GE(f.frame.mixture, 100);
        EXPECT_LE(f.frame.mixture, 230);
        lowMixture = std::min<int>(lowMixture, f.frame.mixture);
        highMixture = std::max<int>(highMixture, f.frame.mixture);
        if (f.frame.volts < kVolts12)
            ++sagFrames;
    }
    // Rich under load, lean on the overrun; a sag or two, but mostly a healthy supply.
    EXPECT_LT(lowMixture, 130);
    EXPECT_GT(highMixture, 165);
    EXPECT_GT(sagFrames, 0);
    EXPECT_LT(sagFrames, static_cast<int>(frames.size()) / 5);

    // The seed decides the run.
    auto same = make({"--scenario", "demo", "--seed", "7"});
    auto other = make({"--scenario", "demo", "--seed", "8"});
    // Compared byte for byte, so everything the demo draws at random has to come from the seed. A
    // source of chance from outside it would break the first comparison.
    EXPECT_EQ(concat(drive(*same, 60.0)), concat(sent));
    EXPECT_NE(concat(drive(*other, 60.0)), concat(sent));
}

TEST(SimScenario, BadCheckSpoilsTheShareOfFramesAskedFor)
{
    // At 0 and 1 the outcome is certain. At 0.2 about 960 of the 4800 frames are bad, and if each
    // is drawn on its own the share strays by about 0.006, so the tolerance of 0.03 is wide.
    for (const double share : {0.0, 0.2, 1.0}) {
        SCOPED_TRACE(share);
        auto scenario = make({"--scenario", "badcheck", "--share", std::to_string(share), "--afr",
                              "147", "--volts", "200"});
        const std::vector<TimedFrame> frames = framesOf(drive(*scenario, 20.0));
        ASSERT_EQ(frames.size(), 4800u);
        int bad = 0;
        // The mixture and volts must stay right even in a bad frame: only the check byte is
        // spoiled.
        for (const TimedFrame &f : frames) {
            EXPECT_EQ(f.frame.mixture, 147);
            EXPECT_EQ(f.frame.volts, 200);
            bad += f.frame.checkOk ? 0 : 1;
        }
        EXPECT_NEAR(static_cast<double>(bad) / 4800.0, share, 0.03);
    }
}

TEST(SimScenario, StrayBytesFallBetweenFramesAndNeverLookLikeASync)
{
    auto scenario = make({"--scenario", "stray", "--share", "0.3"});
    const std::vector<Sent> sent = drive(*scenario, 20.0);
    int withStray = 0;
    // A burst is one whole frame followed by up to four stray bytes. The size is asserted first
    // because the comparison below steps four bytes into the burst. Volts are left at the default
    // of 220, hence 0xDC and the check byte 0x6E.
    for (const Sent &s : sent) {
        const std::vector<std::uint8_t> &b = s.burst.bytes;
        ASSERT_GE(b.size(), 4u);
        ASSERT_LE(b.size(), 8u);
        EXPECT_EQ(std::vector<std::uint8_t>(b.begin(), b.begin() + 4),
                  std::vector<std::uint8_t>({0x22, 0x93, 0xDC, 0x6E}));
        // A stray 0x22 would be taken for a sync, and the receiver would then use up the start of
        // the next frame as the rest of a false one.
        for (std::size_t i = 4; i < b.size(); ++i)
            EXPECT_NE(b[i], 0x22);
        withStray += b.size() > 4 ? 1 : 0;
    }
    EXPECT_NEAR(static_cast<double>(withStray) / static_cast<double>(sent.size()), 0.3, 0.03);
    // A receiver hunting for the sync finds every frame, and no others.
    const std::vector<DecodedFrame> frames = decode(concat(sent));
    EXPECT_EQ(frames.size(), sent.size());
    EXPECT_TRUE(std::all_of(frames.begin(), frames.end(), [](auto &f) { return f.checkOk; }));
}

TEST(SimScenario, GapsAreSilencesOfTheAskedLength)
{
    auto scenario = make({"--scenario", "gaps", "--gap", "1.5", "--every", "5"});
    std::vector<double> gapsAt;
    for (const Sent &s : drive(*scenario, 25.0)) {
        if (s.burst.silenceAfter > 0) {
            EXPECT_DOUBLE_EQ(s.burst.silenceAfter, 1.5);
            gapsAt.push_back(s.t);
        }
    }
    // The 5 s are counted from the end of the previous gap, so gaps come every 6.5 s: at 5, 11.5,
    // 18 and 24.5 s. The next would be at 31 s, after the end of the run.
    ASSERT_EQ(gapsAt.size(), 4u);
    for (std::size_t i = 0; i < gapsAt.size(); ++i)
        EXPECT_NEAR(gapsAt[i], 5.0 + 6.5 * static_cast<double>(i), 0.05) << i;
}

// The frame a receiver makes of a cut frame when each read that times out leaves the last byte
// read in place.
std::array<std::uint8_t, 4> repeatLastByte(const std::vector<std::uint8_t> &cut)
{
    // The cut frame must hold at least one byte, since size() - 1 wraps round at zero. From {0x22,
    // 0x9F} the result is 22 9F 9F 9F.
    std::array<std::uint8_t, 4> frame{};
    for (std::size_t i = 0; i < 4; ++i)
        frame[i] = cut[std::min(i, cut.size() - 1)];
    return frame;
}

// Frames, and every 2 s a lone stray byte, a sync and then a byte that is none, each
// followed by a second of silence.
TEST(SimScenario, StrayPauseSendsALoneByteBeforeEachSilence)
{
    auto scenario = make({"--scenario", "straypause", "--every", "2", "--gap", "1", "--afr", "147",
                          "--volts", "200"});
    const std::vector<Sent> sent = drive(*scenario, 12.0);
    std::vector<std::uint8_t> strays;
    std::vector<double> strayAt;
    for (const Sent &s : sent) {
        // Silence after a burst marks it as a stray byte; the ordinary frames follow one another
        // without any.
        if (s.burst.silenceAfter == 0.0) {
            EXPECT_EQ(s.burst.bytes, std::vector<std::uint8_t>({0x22, 0x93, 0xC8, 0x82})) << s.t;
            continue;
        }
        EXPECT_DOUBLE_EQ(s.burst.silenceAfter, 1.0);
        ASSERT_EQ(s.burst.bytes.size(), 1u) << s.t;
        strays.push_back(s.burst.bytes[0]);
        strayAt.push_back(s.t);
    }
    // 2 s of frames, a stray byte and 1 s of silence, again and again.
    EXPECT_EQ(strays, std::vector<std::uint8_t>({0x22, 0x55, 0x22, 0x55}));
    // With 2 s of frames and 1 s of silence the strays fall at about 2, 5, 8 and 11 s, so 12 s
    // hold four of them, two of each kind.
    ASSERT_EQ(strayAt.size(), 4u);
    for (std::size_t i = 1; i < strayAt.size(); ++i)
        EXPECT_NEAR(strayAt[i] - strayAt[i - 1], 3.0, 0.01);
}

TEST(SimScenario, CutShortCutsAFrameAfterEachOfItsFirstThreeBytesInTurn)
{
    auto scenario = make({"--scenario", "cutshort", "--every", "2", "--gap", "0.2", "--afr", "147",
                          "--volts", "200"});
    const std::vector<Sent> sent = drive(*scenario, 12.0);
    // The cut frames have bytes of their own, chosen so that repeating the last one completes the
    // sum: 34 + 159 + 159 + 159 is 511, and 34 + 159 + 31 + 31 is 255, both good checks. A frame
    // cut from the usual 147 and 200 would not put a receiver to this test.
    const struct
    {
        std::vector<std::uint8_t> bytes;
        bool passesWhenRepeated; // a receiver repeating the last byte read takes it for 15.9
    } cuts[] = {
        {{0x22}, false}, // 22 22 22 22: the second sync is taken, the check fails
        {{0x22, 0x9F}, true},
        {{0x22, 0x9F, 0x1F}, true},
    };
    std::vector<double> cutAt;
    for (const Sent &s : sent) {
        if (s.burst.silenceAfter == 0.0) {
            EXPECT_EQ(s.burst.bytes, std::vector<std::uint8_t>({0x22, 0x93, 0xC8, 0x82})) << s.t;
            continue;
        }
        EXPECT_DOUBLE_EQ(s.burst.silenceAfter, 0.2);
        // The number of cuts seen so far picks the expected one, so cutAt must not be added to
        // until the checks are done.
        const auto &cut = cuts[cutAt.size() % 3];
        EXPECT_EQ(s.burst.bytes, cut.bytes) << s.t;
        const std::array<std::uint8_t, 4> taken = repeatLastByte(s.burst.bytes);
        EXPECT_EQ(taken[3] == checkByteFor(taken[1], taken[2]), cut.passesWhenRepeated) << s.t;
        cutAt.push_back(s.t);
    }
    // 2 s of frames, a cut frame and 0.2 s of silence, again and again.
    ASSERT_EQ(cutAt.size(), 5u);
    // A round is 2.2 s, so the cuts come at about 2.0, 4.2, 6.4, 8.6 and 10.8 s.
    for (std::size_t i = 1; i < cutAt.size(); ++i)
        EXPECT_NEAR(cutAt[i] - cutAt[i - 1], 2.2, 0.01) << i;
    EXPECT_NEAR(cutAt[0], 2.0, 0.01);
}

TEST(SimScenario, SwitchOffCutsAFrameFallsSilentAndComesBack)
{
    const struct
    {
        const char *warmup;
        double warmupSeconds;
    } cases[] = {{"0", 0.0}, {"1", 1.0}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.warmup);
        auto scenario = make({"--scenario", "switchoff", "--every", "5", "--gap", "3", "--afr",
                              "147", "--volts", "200", "--warmup", c.warmup});
        const std::vector<Sent> sent = drive(*scenario, 26.0);
        std::vector<double> offAt;
        // The time of the latest switching on. The warm-up is counted from here and starts again
        // after every switch-off, so the expected mixture depends on it and not on the time since
        // the start.
        double onAt = 0.0;
        for (const Sent &s : sent) {
            const std::uint8_t mixture = s.t - onAt < c.warmupSeconds ? kWarmingUp : 147;
            const std::vector<std::uint8_t> frame = uego::test::controllerFrame(mixture, 200);
            if (s.burst.silenceAfter == 0.0) {
                EXPECT_EQ(s.burst.bytes, frame) << s.t;
                continue;
            }
            // Cut after the second, the third, then the first byte of the frame it was sending.
            const std::size_t cutAfter[] = {2, 3, 1};
            // The 5 s of running are longer than the warm-up, so the frame cut off is a reading in
            // both cases.
            EXPECT_EQ(s.burst.bytes, std::vector<std::uint8_t>(
                                         frame.begin(), frame.begin() + cutAfter[offAt.size() % 3]))
                << s.t;
            EXPECT_DOUBLE_EQ(s.burst.silenceAfter, 3.0);
            offAt.push_back(s.t);
            // Power returns when the cut bytes have been sent and the silence is over. The bytes
            // have to be counted, or the first frames after the warm-up would be expected a few
            // milliseconds too early.
            onAt = s.t + static_cast<double>(s.burst.bytes.size()) * kSecondsPerByte + 3.0;
        }
        // 5 s on, 3 s off, each round a few milliseconds longer for the cut bytes and the
        // frame under way when the 5 s are up.
        ASSERT_EQ(offAt.size(), 3u);
        EXPECT_NEAR(offAt[0], 5.0, 0.01);
        EXPECT_NEAR(offAt[1], 13.0, 0.02);
        EXPECT_NEAR(offAt[2], 21.0, 0.03);
    }
}

TEST(SimScenario, MisreadLineAtTheRightRateReadsTheFrames)
{
    // The receiver model itself: with the controller at 9600 baud it reads the frames as sent,
    // one byte every 10 bit times.
    MisreadLine line(makeFrame(147, 200), 9600, 0.0);
    double last = 0.0;
    for (int i = 0; i < 400; ++i) {
        const auto received = line.nextByte(1e9);
        ASSERT_TRUE(received) << i;
        const auto [byte, at] = *received;
        const std::uint8_t sent[] = {0x22, 0x93, 0xC8, 0x82};
        ASSERT_EQ(byte, sent[i % 4]) << i;
        if (i > 0) { // give or take the receiver's 16th of a bit in finding the start bit
            // A 16th of a bit at 9600 baud is about 6.5 microseconds, just inside the tolerance.
            EXPECT_NEAR(at - last, kSecondsPerByte, 7e-6) << i;
        }
        last = at;
    }
}

TEST(SimScenario, GoodFramesInNoiseAreSpoiled)
{
    using Bytes = std::vector<std::uint8_t>;
    // A good frame is spoiled by flipping the lowest bit of its check byte, 0x82 to 0x83. If that
    // would give 0x22, the next bit is flipped instead, 0x23 to 0x21, so that no new sync appears.
    // Two good frames in one buffer are both spoiled, and bytes too few for a frame are left
    // alone.
    const struct
    {
        Bytes in, out;
    } cases[] = {
        {{0x22, 0x93, 0xC8, 0x82}, {0x22, 0x93, 0xC8, 0x83}},
        {{0x22, 0x93, 0xC8, 0x83}, {0x22, 0x93, 0xC8, 0x83}},             // already bad
        {{0x22, 0x22, 0x93, 0xC8, 0x82}, {0x22, 0x22, 0x93, 0xC8, 0x83}}, // behind a second sync
        {{0x22, 0x9F, 0x9F, 0x9F}, {0x22, 0x9F, 0x9F, 0x9E}},
        {{0x22, 0x5D, 0x5D, 0x23}, {0x22, 0x5D, 0x5D, 0x21}}, // 0x23 ^ 1 would be a sync
        {{0x00, 0x22, 0x93, 0xC8, 0x82, 0x22, 0x93, 0xC8, 0x82},
         {0x00, 0x22, 0x93, 0xC8, 0x83, 0x22, 0x93, 0xC8, 0x83}},
        {{0x22, 0x93, 0xC8}, {0x22, 0x93, 0xC8}}, // not yet a frame
    };
    for (const auto &c : cases) {
        Bytes bytes = c.in;
        spoilGoodFrames(bytes);
        EXPECT_EQ(bytes, c.out);
    }
}

TEST(SimScenario, NoiseNeverHoldsAFramePassingTheCheck)
{
    // The rates leave out 9600, at which the receiver would read the frames as sent. The lower the
    // rate, the longer a byte takes to arrive, hence the smaller counts for the slow ones.
    const struct
    {
        const char *baud;
        int minBytesPerSecond; // the line is busy: the receiver finds bytes all the time
    } cases[] = {
        {"300", 30},    {"1200", 100},  {"2400", 200},  {"4800", 300},   {"14400", 300},
        {"19200", 300}, {"38400", 300}, {"57600", 300}, {"115200", 300},
    };
    for (const auto &c : cases) {
        for (const char *seed : {"1", "2"}) {
            SCOPED_TRACE(std::string(c.baud) + " baud, seed " + seed);
            auto scenario =
                make({"--scenario", "noise", "--baud", c.baud, "--seed", seed, "--afr", "147"});
            const std::vector<Sent> sent = drive(*scenario, 20.0);
            // The bursts are joined because a good frame could also form across the border between
            // two of them.
            const std::vector<std::uint8_t> bytes = concat(sent);

            // From any byte on, with or without the second-sync rule, no good frame.
            for (std::size_t i = 0; i + 3 < bytes.size(); ++i) {
                // Every 0x22 is tried as a start, even inside what another start would take as its
                // frame, so the result does not depend on where a receiver begins to listen.
                if (bytes[i] == 0x22) {
                    ASSERT_NE(bytes[i + 3], checkByteFor(bytes[i + 1], bytes[i + 2]))
                        << "a good frame at byte " << i;
                }
            }
            EXPECT_GE(bytes.size(), 20u * c.minBytesPerSecond);
            // The receiver cannot find more bytes than the line carries, 960 a second; 5 % is
            // allowed on top.
            EXPECT_LE(bytes.size(), 20u * 960 * 105 / 100);
            // Paced like the line: no silence long enough for a read to time out (50 ms).
            double quiet = 0.0;
            for (const Sent &s : sent) {
                // A burst may have no bytes, just silence, and then adds to the quiet before it:
                // 30 ms after a byte and an empty burst of 30 ms make 60 ms, which fails. A burst
                // with bytes starts the count again from its own silence.
                quiet = s.burst.bytes.empty() ? quiet + s.burst.silenceAfter : s.burst.silenceAfter;
                ASSERT_LT(quiet, 0.05) << s.t;
            }
        }
    }

    // Not one fixed pattern: the seed sets the controller's clock error.
    auto one = make({"--scenario", "noise", "--seed", "1"});
    auto two = make({"--scenario", "noise", "--seed", "2"});
    EXPECT_NE(concat(drive(*one, 2.0)), concat(drive(*two, 2.0)));
}

} // namespace
} // namespace uego::sim
