// The receive handler against scripted byte streams: one table of streams, each from a
// chosen starting state, with everything the decoder hands on.
#include "FrameDecoder.h"

#include "Fakes.h"
#include "Monitor.h"

#include <array>
#include <climits>
#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <vector>

namespace uego::test {
namespace {

constexpr int T = ScriptedLink::kTimeout;

// Also records the lowest hold count seen by any read.
class HoldCheckingLink : public ScriptedLink
{
public:
    using ScriptedLink::ScriptedLink;
    bool ReadOneByte(std::uint8_t &byte) override
    {
        minHoldDuringRead = std::min(minHoldDuringRead, holdCount);
        return ScriptedLink::ReadOneByte(byte);
    }
    int minHoldDuringRead = INT_MAX;
};

using Frame = std::array<std::uint8_t, 4>; // sync, mixture, volts, check

constexpr Frame kNoFrame{0, 0, 0, 0};
constexpr Frame kNormal{0x22, 0x93, 0xC8, 0x82}; // 14.7, 12.549 V
constexpr Frame kWarmup{0x22, 0xFE, 0xC8, 0x17};
constexpr Frame kOther{0x22, 0xA0, 0xB4, 0x89}; // 16.0, 11.294 V

enum class Start
{
    Fresh,       // nothing received yet, readouts as laid out (enabled)
    FreshGreyed, // nothing received yet, readouts greyed by the watchdog
    AfterOther,  // kOther accepted, link since lost: lamps off, readouts greyed
    InWarmup,    // kWarmup accepted, readouts greyed, warm-up shown
};

struct Expect
{
    Frame frame; // the current and the good bytes
    double supplyVolts;
    bool warmingUp;
    bool readoutsEnabled;
    bool accepted; // online lamp lit and countdown reloaded; otherwise both as they were
    int reads;
    int timeouts;
    std::size_t leftInScript;
};

struct DecoderCase
{
    const char *name;
    Start start;
    std::vector<int> script;
    Expect expect;
};

void PrintTo(const DecoderCase &c, std::ostream *os)
{
    *os << c.name;
}

std::vector<int> NonSync(int count, std::vector<int> then)
{
    std::vector<int> script;
    for (int i = 0; i < count; ++i)
        script.push_back(i % 2 ? 0x00 : 0xFF);
    script.insert(script.end(), then.begin(), then.end());
    return script;
}

constexpr double kNormalVolts = 200 * 0.0627450976;
constexpr double kOtherVolts = 180 * 0.0627450976;

const DecoderCase kCases[] = {
    // name, start, script,
    //     {frame, volts, warming up, readouts enabled, accepted, reads, time-outs, left}
    {"Accepted",
     Start::Fresh,
     {0x22, 0x93, 0xC8, 0x82},
     {kNormal, kNormalVolts, false, true, true, 4, 0, 0}},
    {"AcceptedEnablesGreyedReadouts",
     Start::AfterOther,
     {0x22, 0x93, 0xC8, 0x82},
     {kNormal, kNormalVolts, false, true, true, 4, 0, 0}},
    {"WarmupKeepsReadoutsEnabled",
     Start::Fresh,
     {0x22, 0xFE, 0xC8, 0x17},
     {kWarmup, kNormalVolts, true, true, true, 4, 0, 0}},
    {"WarmupKeepsReadoutsGreyed",
     Start::FreshGreyed,
     {0x22, 0xFE, 0xC8, 0x17},
     {kWarmup, kNormalVolts, true, false, true, 4, 0, 0}},
    {"EndOfWarmup",
     Start::InWarmup,
     {0x22, 0x93, 0xC8, 0x82},
     {kNormal, kNormalVolts, false, true, true, 4, 0, 0}},
    // A bad frame brings back the last good one and changes nothing else: before any good
    // frame the readouts stay greyed and the lamp dark, with nothing to show.
    {"BadCheckBeforeGoodFrame",
     Start::FreshGreyed,
     {0x22, 0x93, 0xC8, 0x83},
     {kNoFrame, 0.0, false, false, false, 4, 0, 0}},
    {"BadCheckAfterGoodFrame",
     Start::AfterOther,
     {0x22, 0x93, 0xC8, 0x83},
     {kOther, kOtherVolts, false, false, false, 4, 0, 0}},
    {"BadCheckRestoresWarmup",
     Start::InWarmup,
     {0x22, 0x93, 0xC8, 0x83},
     {kWarmup, kNormalVolts, true, false, false, 4, 0, 0}},
    {"DoubleSync",
     Start::AfterOther,
     {0x22, 0x22, 0x93, 0xC8, 0x82},
     {kNormal, kNormalVolts, false, true, true, 5, 0, 0}},
    // The third 0x22 is the mixture byte: 22 22 93 fails its check (0x28 expected, C8 read).
    {"TripleSync",
     Start::AfterOther,
     {0x22, 0x22, 0x22, 0x93, 0xC8},
     {kOther, kOtherVolts, false, false, false, 5, 0, 0}},
    {"SyncAsNineteenthRead",
     Start::AfterOther,
     NonSync(18, {0x22, 0x93, 0xC8, 0x82}),
     {kNormal, kNormalVolts, false, true, true, 22, 0, 0}},
    {"MostReads",
     Start::AfterOther,
     NonSync(18, {0x22, 0x22, 0x93, 0xC8, 0x82}),
     {kNormal, kNormalVolts, false, true, true, 23, 0, 0}},
    // A 0x22 as the 20th read is not a sync: no frame, and bytes alone are no live link.
    {"SyncAsTwentiethRead",
     Start::AfterOther,
     NonSync(19, {0x22, 0x93, 0xC8, 0x82}),
     {kOther, kOtherVolts, false, false, false, 20, 0, 3}},
    {"NoSyncInWarmup",
     Start::InWarmup,
     NonSync(19, {0x22, 0x93, 0xC8, 0x82}),
     {kWarmup, kNormalVolts, true, false, false, 20, 0, 3}},
    {"SilentLine",
     Start::AfterOther,
     std::vector<int>(20, T),
     {kOther, kOtherVolts, false, false, false, 20, 20, 0}},
    // A first read that times out counts as a byte other than the sync.
    {"TimeoutBeforeSync",
     Start::Fresh,
     {T, 0x22, 0x93, 0xC8, 0x82},
     {kNormal, kNormalVolts, false, true, true, 5, 1, 0}},
    // Frames cut short: a read behind the sync that times out rejects the frame, wherever the
    // silence starts, even where the repeated byte would pass the check.
    // After a sync a silent line repeats 0x22: the second-sync rule takes one.
    {"SilentAfterSync",
     Start::AfterOther,
     {0x22, T, T, T, T},
     {kOther, kOtherVolts, false, false, false, 5, 4, 0}},
    // 22 9F 9F 9F: 0x9F is the check of 22 9F 9F.
    {"SilentAfterMixture",
     Start::AfterOther,
     {0x22, 0x9F, T, T},
     {kOther, kOtherVolts, false, false, false, 4, 2, 0}},
    {"SilentAfterMixtureBeforeGoodFrame",
     Start::FreshGreyed,
     {0x22, 0x9F, T, T},
     {kNoFrame, 0.0, false, false, false, 4, 2, 0}},
    // 22 93 25 25: 0x25 is the check of 22 93 25.
    {"SilentAfterVolts",
     Start::AfterOther,
     {0x22, 0x93, 0x25, T},
     {kOther, kOtherVolts, false, false, false, 4, 1, 0}},
    {"SilentAfterSecondSync",
     Start::AfterOther,
     {0x22, 0x22, T, T, T},
     {kOther, kOtherVolts, false, false, false, 5, 3, 0}},
    // A time-out inside the frame with the rest arriving: 22 93 93 82 is rejected.
    {"TimeoutInsideFrame",
     Start::AfterOther,
     {0x22, 0x93, T, 0x82},
     {kOther, kOtherVolts, false, false, false, 4, 1, 0}},
    {"TimeoutInWarmupFrame",
     Start::InWarmup,
     {0x22, 0xFE, 0xC8, T},
     {kWarmup, kNormalVolts, true, false, false, 4, 1, 0}},
};

// The monitor's logic over a scripted link, brought to a starting state through its own
// events: frames received, watchdog ticks with the port closed.
struct Rig
{
    explicit Rig(Start start)
    {
        switch (start) {
        case Start::Fresh:
            break;
        case Start::FreshGreyed:
            monitor.OnWatchdogTick(); // nothing received: the link is lost at once
            break;
        case Start::AfterOther:
            Receive(kOther);
            LoseLink();
            break;
        case Start::InWarmup:
            LoseLink();
            Receive(kWarmup);
            monitor.OnWatchdogTick();
            monitor.OnWatchdogTick(); // three ticks left
            break;
        }
        link.reads = link.timeouts = link.maxHoldDuringRead = 0;
    }

    void Receive(const Frame &frame)
    {
        link.FeedBytes({frame.begin(), frame.end()});
        monitor.OnBytesArrived();
    }
    void LoseLink()
    {
        for (int tick = 0; tick < 5; ++tick)
            monitor.OnWatchdogTick();
    }

    FakeView view;
    HoldCheckingLink link;
    RecordingCanvas canvas;
    FakeRecordWriter log;
    RegionalSettings regional;
    Monitor monitor{view, link, canvas, log, regional};
};

class FrameDecoderTable : public testing::TestWithParam<DecoderCase>
{
};

TEST_P(FrameDecoderTable, HandsOnTheLastGoodFrame)
{
    const DecoderCase &c = GetParam();
    Rig rig(c.start);
    const FakeView &view = rig.view;
    HoldCheckingLink &link = rig.link;
    link.Feed(c.script);

    const int countdownBefore = rig.monitor.Watchdog().Remaining();
    const LampColour onlineBefore = view.LampOf(Lamp::Online);

    const std::optional<Reading> received = rig.monitor.OnBytesArrived();

    const Expect &e = c.expect;
    const Reading &reading = rig.monitor.ReadoutState().Latest();
    EXPECT_EQ(rig.monitor.Decoder().LastGoodFrame(), e.frame);
    EXPECT_EQ(reading.mixture, e.frame[1]);
    EXPECT_NEAR(reading.supplyVolts, e.supplyVolts, 1e-9);
    EXPECT_EQ(reading.warmingUp, e.warmingUp);
    EXPECT_EQ(view.warmupMessageVisible, e.warmingUp);
    EXPECT_EQ(view.LampOf(Lamp::Warmup), e.warmingUp ? LampColour::Green : LampColour::Off);
    EXPECT_EQ(view.digitalEnabled, e.readoutsEnabled);
    EXPECT_EQ(view.voltsEnabled, e.readoutsEnabled);
    EXPECT_EQ(received && received->frameGood, e.accepted);
    EXPECT_EQ(view.LampOf(Lamp::Online), e.accepted ? LampColour::Green : onlineBefore);
    EXPECT_EQ(rig.monitor.Watchdog().Remaining(), e.accepted ? 5 : countdownBefore);

    EXPECT_EQ(link.reads, e.reads);
    EXPECT_EQ(link.timeouts, e.timeouts);
    EXPECT_EQ(link.script.size(), e.leftInScript);
    // Every read runs under the hold, and the hold is gone afterwards.
    EXPECT_EQ(link.minHoldDuringRead, 1);
    EXPECT_EQ(link.maxHoldDuringRead, 1);
    EXPECT_EQ(link.holdCount, 0);
}

INSTANTIATE_TEST_SUITE_P(Streams, FrameDecoderTable, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<DecoderCase> &tested) {
                             return std::string(tested.param.name);
                         });

TEST(FrameDecoder, CheckAndVoltsOfTheWireFormat)
{
    EXPECT_EQ(FrameCheck(0x22, 0x93, 0xC8), 0x82);
    EXPECT_EQ(FrameCheck(0x22, 0xFE, 0xC8), 0x17);
    EXPECT_EQ(FrameCheck(0x22, 0x22, 0x22), 0x99);
    EXPECT_EQ(FrameCheck(0x00, 0x00, 0x00), 0xFF);
    EXPECT_NEAR(SupplyVoltsFromByte(200), 12.54901952, 1e-9);
    EXPECT_NEAR(SupplyVoltsFromByte(255), 16.00000, 1e-6);
    EXPECT_LT(SupplyVoltsFromByte(255), 16.0);
}

// Frames one after another, one per call: each call takes exactly its own frame.
TEST(FrameDecoder, StreamOfFramesOnePerCall)
{
    FrameDecoder decoder;
    ScriptedLink link({0x22, 0x93, 0xC8, 0x82, 0x22, 0xFE, 0xC8, 0x17, 0x22, 0xA0, 0xB4, 0x89});

    std::optional<Reading> reading = decoder.Receive(link);
    ASSERT_TRUE(reading);
    EXPECT_EQ(reading->mixture, 0x93);
    EXPECT_TRUE(reading->frameGood);
    reading = decoder.Receive(link);
    ASSERT_TRUE(reading);
    EXPECT_EQ(reading->mixture, 0xFE);
    EXPECT_TRUE(reading->warmingUp);
    reading = decoder.Receive(link);
    ASSERT_TRUE(reading);
    EXPECT_EQ(reading->mixture, 0xA0);
    EXPECT_FALSE(reading->warmingUp);
    EXPECT_EQ(link.reads, 12);
    EXPECT_TRUE(link.script.empty());
}

// A line of bad frames, noise and cut-short frames before any good frame: call after call
// the readouts stay greyed, the lamps dark, the countdown at 0 and the frame all zero. The
// first good frame then goes live.
TEST(FrameDecoder, BadBytesBeforeTheFirstGoodFrameShowNothing)
{
    Rig rig(Start::FreshGreyed); // as the watchdog leaves them
    const FakeView &view = rig.view;
    const Monitor &monitor = rig.monitor;
    HoldCheckingLink &link = rig.link;
    link.Feed({0x22, 0x93, 0xC8, 0x83,                   // bad check
               0x22, 0x9F, T, T,                         // cut short
               0x22, 0x93, 0x25, T,                      // cut short
               0x22, 0xFE, 0xC8, 0x18});                 // warm-up code, bad check
    link.FeedBytes(std::vector<std::uint8_t>(19, 0x55)); // noise: no sync
    link.Feed({T});

    while (!link.script.empty()) {
        const std::optional<Reading> received = rig.monitor.OnBytesArrived();
        EXPECT_FALSE(received && received->frameGood);
        EXPECT_FALSE(view.digitalEnabled);
        EXPECT_FALSE(view.voltsEnabled);
        EXPECT_EQ(view.LampOf(Lamp::Online), LampColour::Off);
        EXPECT_EQ(view.LampOf(Lamp::Warmup), LampColour::Off);
        EXPECT_FALSE(view.warmupMessageVisible);
        EXPECT_FALSE(monitor.ReadoutState().Latest().warmingUp);
        EXPECT_FALSE(monitor.ReadoutState().Live());
        EXPECT_EQ(monitor.Watchdog().Remaining(), 0);
        EXPECT_EQ(monitor.ReadoutState().Latest().mixture, 0);
        EXPECT_EQ(monitor.ReadoutState().Latest().supplyVolts, 0.0);
    }

    link.Feed({0x22, 0x93, 0xC8, 0x82});
    const std::optional<Reading> received = rig.monitor.OnBytesArrived();
    EXPECT_TRUE(received && received->frameGood);
    EXPECT_TRUE(view.digitalEnabled);
    EXPECT_TRUE(monitor.ReadoutState().Live());
    EXPECT_EQ(view.LampOf(Lamp::Online), LampColour::Green);
    EXPECT_EQ(monitor.Watchdog().Remaining(), 5);
    EXPECT_EQ(monitor.ReadoutState().Latest().mixture, 147);
}

} // namespace
} // namespace uego::test
