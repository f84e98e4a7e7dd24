// The sample tick: one record while logging, one graph step while the readings are live,
// and the reset while the port is closed.

#include "Fakes.h"
#include "Monitor.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace uego {
namespace {

using test::FakeView;
using test::RecordingCanvas;

// Mid-sweep with petrol 14.7 live; the low-voltage lamp lit by a sampled 11.0 V and the supply
// now inside its hold band, so that only a reset puts it out. Each part of the state is
// reached through the monitor's own events.
struct Rig : test::MonitorRig<>
{
    // The supply inside the low-voltage lamp's hold band (12.0 .. 12.1 V).
    static constexpr std::uint8_t kVolts12_05 = 192; // 12.047 V
    static constexpr std::uint8_t kVolts11_0 = 176;  // 11.04 V

    explicit Rig(bool portOpen = true, bool warmingUp = false, bool live = true, Units units = {},
                 std::uint8_t mixture = 147)
    {
        if (units.display != DisplayMode::AirFuelRatio)
            monitor.onDisplayChosen(units.display);
        if (units.fuel != Fuel::Petrol)
            monitor.onFuelChosen(units.fuel);
        openPort();
        receive(mixture, kVolts11_0);
        sampleTick(); // the sweep's first step: the cursor moves to x 4
        receive(mixture, kVolts12_05);
        if (!live)
            watchdogTicks(5); // the link is lost: the readout greys
        if (warmingUp)
            receive(kWarmupCode, kVolts12_05);
        if (!portOpen)
            monitor.onPortChosen(2); // missing: the port closes
        canvas.segments.clear();
    }

    void tick() { sampleTick(); }

    // One segment from the sweep's first point (x 4) to the next (x 7), or none.
    bool graphStepped() const
    {
        return canvas.segments.size() == 1 && canvas.segments[0].x1 == 4 &&
               canvas.segments[0].x2 == 7;
    }
    bool graphStill() const { return canvas.segments.empty(); }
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
        Rig rig(c.portOpen, c.warmingUp, c.digitalEnabled);
        rig.log.isLogging = c.logging;
        ASSERT_EQ(rig.view.digitalEnabled, c.digitalEnabled);
        const std::string voltsText = rig.view.voltsText;
        const bool voltsEnabled = rig.view.voltsEnabled;

        rig.tick();

        EXPECT_EQ(rig.log.records,
                  c.record ? std::vector<std::string>{"14.7"} : std::vector<std::string>{});
        EXPECT_EQ(rig.log.calls, c.record ? 1 : 0);
        EXPECT_TRUE(c.graphStep ? rig.graphStepped() : rig.graphStill());
        // A lost link put the lamps out; a warm-up frame after it lights the online lamp again.
        const bool reset = c.portClosedReset;
        const bool online = !reset && (c.digitalEnabled || c.warmingUp);
        const bool warmup = !reset && c.warmingUp;
        const bool lowVolts = !reset && c.digitalEnabled;
        EXPECT_EQ(rig.view.lampOf(Lamp::Online), online ? LampColour::Green : LampColour::Off);
        EXPECT_EQ(rig.view.lampOf(Lamp::Warmup), warmup ? LampColour::Green : LampColour::Off);
        EXPECT_EQ(rig.view.lampOf(Lamp::LowVolts), lowVolts ? LampColour::Red : LampColour::Off);
        EXPECT_EQ(rig.view.digitalEnabled, !reset && c.digitalEnabled);
        EXPECT_EQ(rig.view.warmupMessageVisible, warmup);
        EXPECT_EQ(rig.view.voltsEnabled, voltsEnabled) << "the volts display is the watchdog's";
        EXPECT_EQ(rig.view.voltsText, voltsText);
    }
}

// The port-closed reset repeats on every tick and changes nothing the second time.
TEST(SampleClock, PortClosedResetRepeats)
{
    Rig rig(false);
    rig.log.isLogging = true;
    for (int tick = 0; tick < 3; ++tick) {
        rig.tick();
        EXPECT_EQ(rig.view.lampOf(Lamp::Online), LampColour::Off);
        EXPECT_EQ(rig.view.lampOf(Lamp::Warmup), LampColour::Off);
        EXPECT_EQ(rig.view.lampOf(Lamp::LowVolts), LampColour::Off);
        EXPECT_FALSE(rig.view.digitalEnabled);
        EXPECT_FALSE(rig.view.warmupMessageVisible);
    }
    EXPECT_EQ(rig.log.calls, 0);
    EXPECT_TRUE(rig.graphStill());
}

TEST(SampleClock, RecordTexts)
{
    const struct
    {
        const char *name;
        DisplayMode displayMode;
        Fuel fuel;
        std::uint8_t afrByte;
        const char *decimalSymbol;
        const char *record;
    } cases[] = {
        {"petrol", DisplayMode::AirFuelRatio, Fuel::Petrol, 147, ".", "14.7"},
        {"methanol", DisplayMode::AirFuelRatio, Fuel::Methanol, 147, ".", "6.4"},
        {"propane", DisplayMode::AirFuelRatio, Fuel::Propane, 147, ".", "15.5"},
        {"lambda", DisplayMode::Lambda, Fuel::Petrol, 147, ".", "1.00"},
        {"byte 0", DisplayMode::AirFuelRatio, Fuel::Petrol, 0, ".", "10.0"},
        {"byte 0, lambda", DisplayMode::Lambda, Fuel::Petrol, 0, ".", "0.68"},
        {"comma", DisplayMode::AirFuelRatio, Fuel::Petrol, 147, ",", "14,7"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        Rig rig(true, false, true, Units{c.displayMode, c.fuel}, c.afrByte);
        rig.log.isLogging = true;
        rig.regional.decimalSymbol = c.decimalSymbol;

        rig.tick();

        EXPECT_EQ(rig.log.records, std::vector<std::string>{c.record});
    }
}

// Link lost with the port open: the readings are not live, so neither a record nor a graph
// step; the log shows the outage as a gap in its times.
TEST(SampleClock, LinkLostWritesNoRecords)
{
    Rig rig(true, false, false);
    rig.log.isLogging = true;
    for (int tick = 0; tick < 3; ++tick)
        rig.tick();
    EXPECT_EQ(rig.log.calls, 0);
    EXPECT_TRUE(rig.graphStill());
}

// The real decoder and watchdog bring the readings to each state; a record is written
// exactly while they are live.
TEST(SampleClock, RecordsExactlyWhileTheReadingsAreLive)
{
    test::MonitorRig<> rig;
    rig.openPort();
    rig.log.isLogging = true;
    auto receive = [&](const std::vector<std::uint8_t> &bytes) { rig.push(bytes); };
    auto recordsOfATick = [&] {
        const std::size_t before = rig.log.records.size();
        rig.sampleTick();
        return std::vector<std::string>(rig.log.records.begin() + static_cast<long>(before),
                                        rig.log.records.end());
    };
    auto watchdogTick = [&] { rig.watchdogTicks(1); };
    const std::vector<std::string> none;
    const std::vector<std::string> live{"14.7"};

    // Never received: at first the readout is enabled as laid out, then the first watchdog
    // tick greys it.
    EXPECT_EQ(recordsOfATick(), none) << "never received, before the watchdog's first tick";
    EXPECT_TRUE(rig.canvas.segments.empty());
    watchdogTick();
    EXPECT_EQ(recordsOfATick(), none) << "never received";
    // Bad frames and noise do not make anything live.
    receive({0x22, 0x93, 0xC8, 0x83, 0x22, 0x9F});
    rig.nowMs += 51; // cut short by a pause
    receive({0x9F, 0x9F});
    receive(std::vector<std::uint8_t>(20, 0x55));
    watchdogTick();
    EXPECT_EQ(recordsOfATick(), none) << "bad frames only";
    // Live.
    receive({0x22, 0x93, 0xC8, 0x82});
    watchdogTick();
    EXPECT_EQ(recordsOfATick(), live) << "live";
    // Lost: five watchdog ticks with nothing but noise on the line.
    for (int tick = 0; tick < 5; ++tick) {
        receive(std::vector<std::uint8_t>(20, 0x55));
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
    rig.log.isLogging = true;
    rig.log.failures = {0};

    rig.tick();
    EXPECT_EQ(rig.log.calls, 1);
    EXPECT_TRUE(rig.log.records.empty());
    EXPECT_TRUE(rig.graphStill());
    EXPECT_EQ(rig.view.lampOf(Lamp::LowVolts), LampColour::Red);
    EXPECT_EQ(rig.view.lampOf(Lamp::Online), LampColour::Green);
    EXPECT_TRUE(rig.view.digitalEnabled);

    rig.tick();
    EXPECT_EQ(rig.log.records, std::vector<std::string>{"14.7"});
    EXPECT_TRUE(rig.graphStepped()) << "from x 4: the failed tick plotted nothing";
}

TEST(SampleInterval, RatePositions)
{
    EXPECT_EQ(sampleIntervalMs(1), 50);
    EXPECT_EQ(sampleIntervalMs(2), 100);
}

} // namespace
} // namespace uego
