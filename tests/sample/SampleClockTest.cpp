// The sample tick: one record while logging, one graph step while the readings are live,
// and the reset while the port is closed.

#include "log/SampleClock.h"

#include "Fakes.h"
#include "link/FrameDecoder.h"
#include "view/Readout.h"
#include "view/TrendGraph.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace uego {
namespace {

using test::FakeView;
using test::RecordingCanvas;

// Records the readings handed to the log; fails the writes listed in `failures` (by call).
class FakeRecordWriter : public RecordWriter
{
public:
    bool WriteLogRecord(const std::string &reading) override
    {
        const int call = calls++;
        for (int failing : failures) {
            if (failing == call)
                return false;
        }
        records.push_back(reading);
        return true;
    }
    std::vector<std::string> records;
    std::vector<int> failures;
    int calls = 0;
};

// Mid-sweep with petrol 14.7 live; every lamp lit, the warm-up message showing and the
// supply inside the low-voltage lamp's hold band, so only the port-closed reset changes the
// lamps.
struct Rig
{
    Rig()
    {
        canvas.onPaint = [this] { PaintGraph(state, view, canvas); };
        state.PortOpen = true;
        state.OnlineCountdown = 3; // a good frame came two watchdog ticks ago
        state.DisplayMode = kDisplayAfr;
        state.FuelType = kFuelPetrol;
        state.AfrByte = 147;
        state.SupplyVolts = 12.05;
        state.GraphX = 4;
        state.GraphPrevX = 4;
        view.SetChecked(MenuItem::AirFuelRatio1, true);
        view.SetLamp(Lamp::Online, LampColour::Green);
        view.SetLamp(Lamp::Warmup, LampColour::Green);
        view.SetLamp(Lamp::LowVolts, LampColour::Red);
        view.SetLamp(Lamp::LogToDisk, LampColour::Green);
        view.warmupMessageVisible = true;
        view.voltsText = "12.0 V";
    }

    void Tick() { SampleTick(state, view, canvas, writer, regional); }

    bool GraphStepped() const { return state.GraphX == 7 && canvas.segments.size() == 1; }
    bool GraphStill() const { return state.GraphX == 4 && canvas.segments.empty(); }

    MonitorState state;
    FakeView view;
    RecordingCanvas canvas;
    FakeRecordWriter writer;
    RegionalSettings regional;
};

TEST(SampleClock, OneTickByState)
{
    const struct
    {
        bool portOpen;
        bool warmingUp;
        bool logging;
        bool digitalEnabled;
        bool record;
        bool graphStep;
        bool portClosedReset;
    } cases[] = {
        // port   warmup logging live   record graph  reset
        {false, false, false, false, false, false, true},
        {false, false, false, true, false, false, true},
        {false, false, true, false, false, false, true},
        {false, false, true, true, false, false, true},
        {false, true, false, false, false, false, true},
        {false, true, false, true, false, false, true},
        {false, true, true, false, false, false, true},
        {false, true, true, true, false, false, true},
        {true, true, false, false, false, false, false},
        {true, true, false, true, false, false, false},
        {true, true, true, false, false, false, false},
        {true, true, true, true, false, false, false},
        {true, false, false, false, false, false, false},
        {true, false, false, true, false, true, false},
        {true, false, true, false, false, false, false},
        {true, false, true, true, true, true, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "open " << c.portOpen << " warming " << c.warmingUp << " logging "
                     << c.logging << " live " << c.digitalEnabled);
        Rig rig;
        rig.state.PortOpen = c.portOpen;
        rig.state.WarmingUp = c.warmingUp;
        rig.state.Logging = c.logging;
        rig.view.digitalEnabled = c.digitalEnabled;

        rig.Tick();

        EXPECT_EQ(rig.writer.records,
                  c.record ? std::vector<std::string>{"14.7"} : std::vector<std::string>{});
        EXPECT_EQ(rig.writer.calls, c.record ? 1 : 0);
        EXPECT_TRUE(c.graphStep ? rig.GraphStepped() : rig.GraphStill());
        const LampColour online = c.portClosedReset ? LampColour::Off : LampColour::Green;
        const LampColour lowVolts = c.portClosedReset ? LampColour::Off : LampColour::Red;
        EXPECT_EQ(rig.view.LampOf(Lamp::Online), online);
        EXPECT_EQ(rig.view.LampOf(Lamp::Warmup), online);
        EXPECT_EQ(rig.view.LampOf(Lamp::LowVolts), lowVolts);
        EXPECT_EQ(rig.view.LampOf(Lamp::LogToDisk), LampColour::Green);
        EXPECT_EQ(rig.view.digitalEnabled, c.portClosedReset ? false : c.digitalEnabled);
        EXPECT_EQ(rig.view.warmupMessageVisible, !c.portClosedReset);
        EXPECT_TRUE(rig.view.voltsEnabled) << "the volts display is the watchdog's";
        EXPECT_EQ(rig.view.voltsText, "12.0 V");
    }
}

// The port-closed reset repeats on every tick and changes nothing the second time.
TEST(SampleClock, PortClosedResetRepeats)
{
    Rig rig;
    rig.state.PortOpen = false;
    rig.state.Logging = true;
    for (int tick = 0; tick < 3; ++tick) {
        rig.Tick();
        EXPECT_EQ(rig.view.LampOf(Lamp::Online), LampColour::Off);
        EXPECT_EQ(rig.view.LampOf(Lamp::Warmup), LampColour::Off);
        EXPECT_EQ(rig.view.LampOf(Lamp::LowVolts), LampColour::Off);
        EXPECT_FALSE(rig.view.digitalEnabled);
        EXPECT_FALSE(rig.view.warmupMessageVisible);
    }
    EXPECT_EQ(rig.writer.calls, 0);
    EXPECT_TRUE(rig.GraphStill());
}

TEST(SampleClock, RecordTexts)
{
    const struct
    {
        const char *name;
        std::int32_t displayMode;
        std::int32_t fuel;
        std::uint8_t afrByte;
        const char *decimalSymbol;
        const char *record;
    } cases[] = {
        {"petrol", kDisplayAfr, kFuelPetrol, 147, ".", "14.7"},
        {"methanol", kDisplayAfr, kFuelMethanol, 147, ".", "6.4"},
        {"propane", kDisplayAfr, kFuelPropane, 147, ".", "15.5"},
        {"lambda", kDisplayLambda, kFuelPetrol, 147, ".", "1.00"},
        {"byte 0", kDisplayAfr, kFuelPetrol, 0, ".", "10.0"},
        {"byte 0, lambda", kDisplayLambda, kFuelPetrol, 0, ".", "0.68"},
        {"comma", kDisplayAfr, kFuelPetrol, 147, ",", "14,7"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        Rig rig;
        rig.state.Logging = true;
        rig.state.DisplayMode = c.displayMode;
        rig.state.FuelType = c.fuel;
        rig.state.AfrByte = c.afrByte;
        rig.regional.DecimalSymbol = c.decimalSymbol;

        rig.Tick();

        EXPECT_EQ(rig.writer.records, std::vector<std::string>{c.record});
    }
}

// Link lost with the port open: the readings are not live, so neither a record nor a graph
// step; the log shows the outage as a gap in its times.
TEST(SampleClock, LinkLostWritesNoRecords)
{
    Rig rig;
    rig.state.Logging = true;
    rig.view.digitalEnabled = false;
    for (int tick = 0; tick < 3; ++tick)
        rig.Tick();
    EXPECT_EQ(rig.writer.calls, 0);
    EXPECT_TRUE(rig.GraphStill());
}

// The real decoder and watchdog bring the readings to each state; a record is written
// exactly while they are live.
TEST(SampleClock, RecordsExactlyWhileTheReadingsAreLive)
{
    constexpr int T = test::ScriptedLink::kTimeout;
    Rig rig;
    rig.state.Logging = true;
    rig.state.AfrByte = 0;
    rig.state.SupplyVolts = 0.0;
    rig.state.OnlineCountdown = 0;
    rig.view.digitalEnabled = true; // as laid out, before the first watchdog tick
    test::ScriptedLink link;
    auto watchdogTick = [&] { OnlineTick(rig.state, link, rig.view, rig.regional); };
    auto receive = [&](std::vector<int> bytes) {
        link.Feed(std::move(bytes));
        while (!link.script.empty())
            ReceiveFrame(rig.state, link, rig.view);
    };
    auto recordsOfATick = [&] {
        const std::size_t before = rig.writer.records.size();
        rig.Tick();
        return std::vector<std::string>(rig.writer.records.begin() + before,
                                        rig.writer.records.end());
    };
    const std::vector<std::string> none;
    const std::vector<std::string> live{"14.7"};

    // Never received: at first the readout is enabled as laid out, then the first watchdog
    // tick greys it.
    EXPECT_EQ(recordsOfATick(), none) << "never received, before the watchdog's first tick";
    EXPECT_TRUE(rig.GraphStill());
    watchdogTick();
    EXPECT_EQ(recordsOfATick(), none) << "never received";
    // Bad frames and noise do not make anything live.
    receive({0x22, 0x93, 0xC8, 0x83, 0x22, 0x9F, T, T});
    receive(std::vector<int>(20, 0x55));
    watchdogTick();
    EXPECT_EQ(recordsOfATick(), none) << "bad frames only";
    // Live.
    receive({0x22, 0x93, 0xC8, 0x82});
    watchdogTick();
    EXPECT_EQ(recordsOfATick(), live) << "live";
    // Lost: five watchdog ticks with nothing but noise on the line.
    for (int tick = 0; tick < 5; ++tick) {
        receive(std::vector<int>(20, 0x55));
        EXPECT_EQ(recordsOfATick(), tick < 4 ? live : none) << "watchdog tick " << tick;
        watchdogTick();
    }
    EXPECT_EQ(recordsOfATick(), none) << "lost";
    // Back, then warming up.
    receive({0x22, 0x93, 0xC8, 0x82});
    EXPECT_EQ(recordsOfATick(), live) << "back";
    receive({0x22, 0xFE, 0xC8, 0x17});
    watchdogTick();
    EXPECT_EQ(recordsOfATick(), none) << "warming up";
}

// A record that cannot be written ends the tick: no graph step, nothing else changed. The
// next tick runs as usual.
TEST(SampleClock, FailedWriteEndsTheTick)
{
    Rig rig;
    rig.state.Logging = true;
    rig.writer.failures = {0};

    rig.Tick();
    EXPECT_EQ(rig.writer.calls, 1);
    EXPECT_TRUE(rig.writer.records.empty());
    EXPECT_TRUE(rig.GraphStill());
    EXPECT_EQ(rig.state.GraphY, 0) << "no row plotted";
    EXPECT_EQ(rig.view.LampOf(Lamp::LowVolts), LampColour::Red);
    EXPECT_EQ(rig.view.LampOf(Lamp::Online), LampColour::Green);
    EXPECT_TRUE(rig.view.digitalEnabled);

    rig.Tick();
    EXPECT_EQ(rig.writer.records, std::vector<std::string>{"14.7"});
    EXPECT_TRUE(rig.GraphStepped());
}

} // namespace
} // namespace uego
