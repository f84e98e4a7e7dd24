#include "Scenario.h"

#include "Frames.h"
#include "SimOptions.h"
#include "SimTestSupport.h"

#include <algorithm>
#include <array>
#include <gtest/gtest.h>

namespace uego::sim {
namespace {

using test::Concat;
using test::Decode;
using test::DecodedFrame;
using test::Drive;
using test::Sent;

std::unique_ptr<Scenario> Make(const std::vector<std::string> &args)
{
    const ParsedOptions parsed = ParseOptions(args);
    EXPECT_TRUE(parsed.options) << parsed.error;
    if (!parsed.options)
        return nullptr;
    std::string error;
    std::vector<std::string> warnings;
    std::unique_ptr<Scenario> scenario = MakeScenario(*parsed.options, error, warnings);
    EXPECT_TRUE(scenario) << error;
    return scenario;
}

// Mixture and volts of each frame, with the line time at which it began.
struct TimedFrame
{
    double t;
    DecodedFrame frame;
};

std::vector<TimedFrame> Frames(const std::vector<Sent> &sent)
{
    std::vector<TimedFrame> out;
    for (const Sent &s : sent)
        for (const DecodedFrame &f : Decode(s.burst.bytes))
            out.push_back({s.t, f});
    return out;
}

constexpr int kVolts12 = 191; // 12.0 V is 191.25 counts

TEST(SimFrames, CheckByteCompletesTheSumTo255)
{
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
    for (const auto &c : cases)
        EXPECT_EQ(MakeFrame(c.mixture, c.volts), c.frame) << int(c.mixture) << " " << int(c.volts);

    EXPECT_EQ(VoltsByteFor(12.549), 200);
    EXPECT_EQ(VoltsByteFor(13.8), 220);
    EXPECT_EQ(VoltsByteFor(-1.0), 0);
    EXPECT_EQ(VoltsByteFor(20.0), 255);
}

TEST(SimScenario, SteadySendsOneFrameBackToBackAtTheLineRate)
{
    auto scenario = Make({"--scenario", "steady", "--afr", "147", "--volts", "200"});
    const std::vector<Sent> sent = Drive(*scenario, 1.0);
    ASSERT_EQ(sent.size(), 240u); // 960 bytes a second, four to a frame
    for (std::size_t i = 0; i < sent.size(); ++i) {
        EXPECT_NEAR(sent[i].t, static_cast<double>(i) * 4 * kByteSeconds, 1e-9);
        EXPECT_EQ(sent[i].burst.bytes, std::vector<std::uint8_t>({0x22, 0x93, 0xC8, 0x82}));
        EXPECT_EQ(sent[i].burst.silenceAfter, 0.0);
    }
}

TEST(SimScenario, WarmupSendsTheWarmupCodeThenReadings)
{
    auto scenario =
        Make({"--scenario", "warmup", "--warmup", "2", "--afr", "150", "--volts", "210"});
    int warming = 0;
    int reading = 0;
    for (const TimedFrame &f : Frames(Drive(*scenario, 4.0))) {
        EXPECT_TRUE(f.frame.checkOk);
        EXPECT_EQ(f.frame.volts, 210);
        if (f.t < 2.0) {
            EXPECT_EQ(f.frame.mixture, kWarmupCode) << f.t;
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
    auto scenario = Make({"--scenario", "sweep", "--min", "110", "--max", "190", "--period", "10"});
    const std::vector<TimedFrame> frames = Frames(Drive(*scenario, 10.0));
    ASSERT_FALSE(frames.empty());
    EXPECT_EQ(frames.front().frame.mixture, 110);
    int top = 0;
    for (std::size_t i = 1; i < frames.size(); ++i) {
        const int now = frames[i].frame.mixture;
        const int before = frames[i - 1].frame.mixture;
        EXPECT_GE(now, 110);
        EXPECT_LE(now, 190);
        if (frames[i].t < 5.0) {
            EXPECT_GE(now, before) << frames[i].t;
        } else if (frames[i].t > 5.01) {
            EXPECT_LE(now, before) << frames[i].t;
        }
        top = std::max(top, now);
    }
    EXPECT_EQ(top, 190);
    EXPECT_LE(frames.back().frame.mixture, 111);
}

TEST(SimScenario, SagTakesTheSupplyBelow12VoltsAndBack)
{
    auto scenario = Make({"--scenario", "sag", "--period", "12"});
    const std::vector<TimedFrame> frames = Frames(Drive(*scenario, 12.0));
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
    auto scenario = Make({"--scenario", "demo", "--seed", "7"});
    const std::vector<Sent> sent = Drive(*scenario, 60.0);
    const std::vector<TimedFrame> frames = Frames(sent);
    int lowMixture = 255;
    int highMixture = 0;
    int sagFrames = 0;
    for (const TimedFrame &f : frames) {
        EXPECT_TRUE(f.frame.checkOk);
        if (f.t < 3.0) {
            EXPECT_EQ(f.frame.mixture, kWarmupCode) << f.t;
            continue;
        }
        ASSERT_NE(f.frame.mixture, kWarmupCode) << f.t;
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
    auto same = Make({"--scenario", "demo", "--seed", "7"});
    auto other = Make({"--scenario", "demo", "--seed", "8"});
    EXPECT_EQ(Concat(Drive(*same, 60.0)), Concat(sent));
    EXPECT_NE(Concat(Drive(*other, 60.0)), Concat(sent));
}

TEST(SimScenario, BadCheckSpoilsTheShareOfFramesAskedFor)
{
    for (const double share : {0.0, 0.2, 1.0}) {
        SCOPED_TRACE(share);
        auto scenario = Make({"--scenario", "badcheck", "--share", std::to_string(share), "--afr",
                              "147", "--volts", "200"});
        const std::vector<TimedFrame> frames = Frames(Drive(*scenario, 20.0));
        ASSERT_EQ(frames.size(), 4800u);
        int bad = 0;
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
    auto scenario = Make({"--scenario", "stray", "--share", "0.3"});
    const std::vector<Sent> sent = Drive(*scenario, 20.0);
    int withStray = 0;
    for (const Sent &s : sent) {
        const std::vector<std::uint8_t> &b = s.burst.bytes;
        ASSERT_GE(b.size(), 4u);
        ASSERT_LE(b.size(), 8u);
        EXPECT_EQ(std::vector<std::uint8_t>(b.begin(), b.begin() + 4),
                  std::vector<std::uint8_t>({0x22, 0x93, 0xDC, 0x6E}));
        for (std::size_t i = 4; i < b.size(); ++i)
            EXPECT_NE(b[i], kSync);
        withStray += b.size() > 4 ? 1 : 0;
    }
    EXPECT_NEAR(static_cast<double>(withStray) / static_cast<double>(sent.size()), 0.3, 0.03);
    // A receiver hunting for the sync finds every frame, and no others.
    const std::vector<DecodedFrame> frames = Decode(Concat(sent));
    EXPECT_EQ(frames.size(), sent.size());
    EXPECT_TRUE(std::all_of(frames.begin(), frames.end(), [](auto &f) { return f.checkOk; }));
}

TEST(SimScenario, GapsAreSilencesOfTheAskedLength)
{
    auto scenario = Make({"--scenario", "gaps", "--gap", "1.5", "--every", "5"});
    std::vector<double> gapsAt;
    for (const Sent &s : Drive(*scenario, 25.0)) {
        if (s.burst.silenceAfter > 0) {
            EXPECT_DOUBLE_EQ(s.burst.silenceAfter, 1.5);
            gapsAt.push_back(s.t);
        }
    }
    ASSERT_EQ(gapsAt.size(), 4u);
    for (std::size_t i = 0; i < gapsAt.size(); ++i)
        EXPECT_NEAR(gapsAt[i], 5.0 + 6.5 * static_cast<double>(i), 0.05) << i;
}

} // namespace
} // namespace uego::sim
