// The 250 ms readout tick: readout and voltage texts, the taskbar title and the link watchdog.

#include "Readout.h"

#include "Fakes.h"

#include <gtest/gtest.h>
#include <memory>
#include <utility>
#include <vector>

namespace uego {
namespace {

using test::FakeLink;
using test::FakeView;

// Volts bytes and the voltages they stand for.
constexpr std::uint8_t kVolts12_5 = 200; // 12.549 V
constexpr std::uint8_t kVolts16_0 = 255; // 15.99999 V, the highest the decoder produces
constexpr std::uint8_t kVolts9_4 = 150;  // 9.412 V
constexpr std::uint8_t kVolts0_1 = 1;    // 0.0627 V

// The monitor brought to a state of the link: the port open or not, the last frame received
// (none when both bytes are 0) and the watchdog count left.
struct Rig : test::MonitorRig<>
{
    Rig(bool portOpen, std::uint8_t mixture, std::uint8_t volts, int countdown, Units units = {})
    {
        if (units.display != DisplayMode::AirFuelRatio)
            monitor.onDisplayChosen(units.display);
        if (units.fuel != Fuel::Petrol)
            monitor.onFuelChosen(units.fuel);
        link.portPresent[1] = portOpen;
        monitor.onActivated();
        const bool received = mixture != 0 || volts != 0;
        if (received)
            receive(mixture, volts);
        watchdogTicks((received ? 5 : 0) - countdown); // a frame reloads the count to 5
        link = FakeLink{};
        link.open = portOpen;
    }

    // A tick with no time passing on the clock of the bytes: whatever the watchdog does to
    // a frame begun is its own doing, not the decoder's rule on pauses.
    void tick() { monitor.onWatchdogTick(); }

    // START: the log's lamp is lit, which no link event puts out.
    void startLog() { MonitorRig::startLog(); }

    void expectLinkLostState() const
    {
        EXPECT_EQ(view.lampOf(Lamp::Online), LampColour::Off);
        EXPECT_EQ(view.lampOf(Lamp::Warmup), LampColour::Off);
        EXPECT_EQ(view.lampOf(Lamp::LowVolts), LampColour::Off);
        EXPECT_EQ(view.lampOf(Lamp::LogToDisk), LampColour::Green) << "not a link lamp";
        EXPECT_FALSE(view.digitalEnabled);
        EXPECT_FALSE(view.voltsEnabled);
        EXPECT_FALSE(view.warmupMessageVisible);
    }

    // Whether the frame begun as {0x22, 0x93} is still waiting for its last two bytes: they
    // complete it and reload the watchdog to 5. Ticks away the count.
    bool frameBegunKept()
    {
        push({0xC8, 0x82});
        return ticksUntilLost() == 5;
    }
};

// A controller streaming normal frames: petrol, air/fuel ratio, 14.7 at 12.5 V.
class ReadoutTick : public ::testing::Test
{
protected:
    Rig m_rig{true, 147, kVolts12_5, 5};
    FakeView &m_view = m_rig.view;
    FakeLink &m_link = m_rig.link;
    RegionalSettings &m_regional = m_rig.regional;

    void watchdogTick() { m_rig.tick(); }
};

// One tick from each state of the link, with a log open and a frame begun. While the port is
// closed the texts stay as laid out.
TEST(ReadoutTickByLinkState, OneTick)
{
    struct Case
    {
        const char *name;
        bool portOpen;
        int countdown;
        std::uint8_t afrByte;
        std::uint8_t volts;
        int countdownAfter;
        const char *digitalText;
        const char *voltsText;
        bool linkLost; // lamps off, readouts greyed, a frame begun dropped
        bool digitalEnabled;
        bool voltsEnabled;
    };
    const Case cases[] = {
        {"port closed", false, 5, 147, kVolts12_5, 4, " ", "", false, true, true},
        {"port closed, countdown out", false, 1, 147, kVolts12_5, 0, " ", "", true, false, false},
        {"warming up", true, 5, 254, kVolts12_5, 4, "00.0", "n/a ", false, false, false},
        {"live", true, 5, 147, kVolts12_5, 4, "14.7", "12.5 V", false, true, true},
        {"live, last tick before loss", true, 2, 147, kVolts12_5, 1, "14.7", "12.5 V", false, true,
         true},
        {"link lost", true, 1, 147, kVolts12_5, 0, "14.7", "12.5 V", true, false, false},
        {"link lost, warming up", true, 0, 254, kVolts12_5, 0, "00.0", "n/a ", true, false, false},
        {"open, nothing received", true, 0, 0, 0, 0, "10.0", "0.0 V", true, false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const auto tickedRig = [&c] {
            auto rig = std::make_unique<Rig>(c.portOpen, c.afrByte, c.volts, c.countdown);
            rig->startLog();
            rig->push({0x22, 0x93}); // a frame begun
            rig->tick();
            return rig;
        };
        const std::unique_ptr<Rig> rig = tickedRig();
        const FakeView &view = rig->view;

        EXPECT_EQ(view.digitalText, c.digitalText);
        EXPECT_EQ(view.voltsText, c.voltsText);
        EXPECT_EQ(view.digitalEnabled, c.digitalEnabled);
        EXPECT_EQ(view.voltsEnabled, c.voltsEnabled);
        if (c.linkLost) {
            rig->expectLinkLostState();
        } else {
            const bool warmingUp = c.afrByte == 254;
            EXPECT_EQ(view.lampOf(Lamp::Online), LampColour::Green);
            EXPECT_EQ(view.lampOf(Lamp::Warmup), warmingUp ? LampColour::Green : LampColour::Off);
            EXPECT_EQ(view.warmupMessageVisible, warmingUp);
        }
        EXPECT_EQ(view.titleChanges, 0) << "application active: title untouched";
        EXPECT_EQ(rig->ticksUntilLost(), c.countdownAfter);
        EXPECT_EQ(tickedRig()->frameBegunKept(), !c.linkLost) << "a lost link drops it";
    }
}

// The texts of a live readout for each fuel and display type, and the voltage texts.
TEST(ReadoutTickTexts, Live)
{
    struct Case
    {
        DisplayMode displayMode;
        Fuel fuel;
        std::uint8_t afrByte;
        std::uint8_t volts;
        const char *decimalSymbol;
        const char *digitalText;
        const char *voltsText;
    };
    constexpr auto kAfr = DisplayMode::AirFuelRatio;
    constexpr auto kLambda = DisplayMode::Lambda;
    const Case cases[] = {
        {kAfr, Fuel::Petrol, 147, kVolts12_5, ".", "14.7", "12.5 V"},
        {kAfr, Fuel::Methanol, 147, kVolts12_5, ".", "6.4", "12.5 V"},
        {kAfr, Fuel::Propane, 147, kVolts12_5, ".", "15.5", "12.5 V"},
        {kLambda, Fuel::Petrol, 147, kVolts12_5, ".", "1.00", "12.5 V"},
        {kLambda, Fuel::Propane, 147, kVolts12_5, ".", "1.00", "12.5 V"},
        {kAfr, Fuel::Petrol, 0, 0, ".", "10.0", "0.0 V"},
        {kLambda, Fuel::Petrol, 0, 0, ".", "0.68", "0.0 V"},
        // The highest voltage the decoder produces, just under 16.
        {kAfr, Fuel::Petrol, 147, kVolts16_0, ".", "14.7", "16.0 V"},
        {kLambda, Fuel::Petrol, 147, kVolts16_0, ".", "1.00", "16.0 V"},
        {kAfr, Fuel::Petrol, 147, kVolts9_4, ".", "14.7", "9.4 V"},
        {kAfr, Fuel::Petrol, 147, kVolts0_1, ".", "14.7", "0.1 V"},
        {kAfr, Fuel::Petrol, 147, kVolts12_5, ",", "14,7", "12,5 V"},
        {kLambda, Fuel::Petrol, 147, kVolts12_5, ",", "1,00", "12,5 V"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "lambda " << (c.displayMode == kLambda) << " fuel "
                     << static_cast<int>(c.fuel) << " byte " << int(c.afrByte) << " volts "
                     << int(c.volts) << " symbol '" << c.decimalSymbol << "'");
        Rig rig(true, c.afrByte, c.volts, 5, Units{c.displayMode, c.fuel});
        rig.regional.decimalSymbol = c.decimalSymbol;

        rig.tick();

        EXPECT_EQ(rig.view.digitalText, c.digitalText);
        EXPECT_EQ(rig.view.voltsText, c.voltsText);
    }
}

// A live tick writes the texts but leaves the enabled states to the frames and the watchdog.
TEST_F(ReadoutTick, LiveTickLeavesEnabledStatesAlone)
{
    for (int tick = 1; tick <= 4; ++tick) {
        m_rig.receive(static_cast<std::uint8_t>(140 + tick), kVolts12_5);
        watchdogTick();
        EXPECT_EQ(m_view.digitalText, "14." + std::to_string(tick));
        EXPECT_TRUE(m_view.digitalEnabled);
        EXPECT_TRUE(m_view.voltsEnabled);
    }
}

TEST(ReadoutTickWarmup, ShowsPlaceholdersInBothDisplayTypes)
{
    for (DisplayMode mode : {DisplayMode::AirFuelRatio, DisplayMode::Lambda}) {
        SCOPED_TRACE(static_cast<int>(mode));
        Rig rig(true, 254, kVolts12_5, 5, Units{mode, Fuel::Petrol});
        const FakeView &view = rig.view;

        rig.tick();

        EXPECT_EQ(view.digitalText, "00.0");
        EXPECT_EQ(view.voltsText, "n/a ");
        EXPECT_FALSE(view.digitalEnabled);
        EXPECT_FALSE(view.voltsEnabled);
        EXPECT_EQ(view.lampOf(Lamp::Warmup), LampColour::Green);
        EXPECT_TRUE(view.warmupMessageVisible);
    }
}

// A receive reloads the countdown to 5; the fifth tick after it declares the link lost, and
// every later tick repeats the whole step. A frame begun before the link was declared lost is
// dropped: bytes after the silence never finish it.
TEST_F(ReadoutTick, WatchdogTiming)
{
    m_rig.startLog();
    m_rig.push({0x22, 0x93});

    for (int tick = 1; tick <= 4; ++tick) {
        SCOPED_TRACE(tick);
        watchdogTick();
        EXPECT_EQ(m_view.lampOf(Lamp::Online), LampColour::Green);
        EXPECT_TRUE(m_view.digitalEnabled);
    }

    watchdogTick();
    m_rig.expectLinkLostState();
    EXPECT_EQ(m_view.digitalText, "14.7") << "the caption stays, greyed";
    EXPECT_EQ(m_view.voltsText, "12.5 V");
    m_rig.push({0xC8, 0x82});
    EXPECT_EQ(m_view.lampOf(Lamp::Online), LampColour::Off) << "the frame begun was dropped";

    for (int later = 1; later <= 3; ++later) {
        SCOPED_TRACE(later);
        m_rig.push({0x22, 0x93});
        watchdogTick();
        m_rig.expectLinkLostState();
        m_rig.push({0xC8, 0x82});
        EXPECT_EQ(m_view.lampOf(Lamp::Online), LampColour::Off) << "dropped on every tick";
        EXPECT_EQ(m_view.digitalText, "14.7") << "still written from the last frame";
    }

    // Bytes arrive again: the decoder reloads the countdown and lights the lamp, for five
    // ticks, whatever ticks went by without it.
    m_rig.receive(147, kVolts12_5);
    watchdogTick();
    EXPECT_EQ(m_view.lampOf(Lamp::Online), LampColour::Green);
    EXPECT_TRUE(m_view.digitalEnabled);
    EXPECT_EQ(m_rig.ticksUntilLost(), 4);
}

// A line that carries only noise (the wrong baud rate, another device): the decoder takes
// no frame from it, so the fifth tick after the last good frame declares the link lost and
// every later tick keeps it lost, whatever keeps arriving.
TEST_F(ReadoutTick, NoiseOnlyLineIsLostOnTheFifthTick)
{
    struct Piece
    {
        std::vector<std::uint8_t> bytes;
        int pauseAfterMs;
    };
    const std::vector<Piece> noise = {
        {std::vector<std::uint8_t>(20, 0x55), 0}, // no sync at all
        {{0x22, 0x93, 0xC8, 0x83}, 0},            // bad check
        {{0x22, 0x9F}, 51},                       // cut short where a repeated 9F would pass
        {{0x9F, 0x9F}, 0},
        {{0x11, 0x22, 0x93, 0x25}, 51}, // likewise with a repeated 25
        {{0x25}, 0},
    };
    m_rig.startLog();
    m_rig.receive(147, kVolts12_5);

    for (int tick = 1; tick <= 8; ++tick) {
        SCOPED_TRACE(tick);
        for (const Piece &piece : noise) {
            m_rig.push(piece.bytes);
            m_rig.nowMs += piece.pauseAfterMs;
        }
        watchdogTick();
        if (tick < 5) {
            EXPECT_EQ(m_view.lampOf(Lamp::Online), LampColour::Green);
            EXPECT_TRUE(m_view.digitalEnabled);
        } else {
            m_rig.expectLinkLostState();
            EXPECT_EQ(m_view.digitalText, "14.7") << "the last good reading, greyed";
        }
    }
}

// Port open, controller silent: each tick writes the lowest reading and 0.0 V, then greys
// both and leaves every lamp off.
TEST(ReadoutTickSilent, PortOpenNothingReceived)
{
    for (DisplayMode mode : {DisplayMode::AirFuelRatio, DisplayMode::Lambda}) {
        Rig rig(true, 0, 0, 0, Units{mode, Fuel::Petrol});
        const FakeView &view = rig.view;
        for (int tick = 0; tick < 3; ++tick) {
            rig.tick();
            EXPECT_EQ(view.digitalText, mode == DisplayMode::AirFuelRatio ? "10.0" : "0.68");
            EXPECT_EQ(view.voltsText, "0.0 V");
            EXPECT_FALSE(view.digitalEnabled);
            EXPECT_FALSE(view.voltsEnabled);
            for (Lamp lamp : {Lamp::Online, Lamp::Warmup, Lamp::LowVolts})
                EXPECT_EQ(view.lampOf(lamp), LampColour::Off);
        }
    }
}

// While the port is closed the readout, the voltage text and the title are never touched;
// the countdown still runs down and the link-lost step runs on every tick.
TEST_F(ReadoutTick, PortClosedTouchesNoTextAndNoTitle)
{
    // In the background with the port open, the title carries the reading; then the port
    // moves to a missing COM2 and closes.
    m_view.active = false;
    watchdogTick();
    m_rig.monitor.onPortChosen(2);
    ASSERT_EQ(m_view.lastStatus(), "Error: could not open Com2");
    m_rig.receive(147, kVolts12_5);
    m_rig.startLog();
    const int titleChanges = m_view.titleChanges;
    EXPECT_EQ(m_view.title(), " AFR = 14.7");
    EXPECT_EQ(m_view.digitalText, "14.7");

    for (int tick = 1; tick <= 7; ++tick) {
        watchdogTick();
        EXPECT_EQ(m_view.lampOf(Lamp::Online), tick < 5 ? LampColour::Green : LampColour::Off);
    }
    EXPECT_EQ(m_view.titleChanges, titleChanges);
    EXPECT_EQ(m_view.title(), " AFR = 14.7");
    EXPECT_EQ(m_view.digitalText, "14.7");
    EXPECT_EQ(m_view.voltsText, "12.5 V");
    m_rig.expectLinkLostState();

    // Activated while still closed: the stale reading stays in the title.
    m_view.active = true;
    watchdogTick();
    EXPECT_EQ(m_view.title(), " AFR = 14.7");

    // Port open again: the first tick restores the idle title.
    m_link.portPresent[2] = true;
    m_rig.monitor.onActivated();
    ASSERT_EQ(m_view.lastStatus(), "Com2 Port Open");
    watchdogTick();
    EXPECT_EQ(m_view.title(), "Brolin UEGO");
}

// The taskbar title while another application is active, for each fuel and display type;
// during warm-up it shows the converted warm-up code.
TEST(ReadoutTickTitle, WhileInactive)
{
    struct Case
    {
        DisplayMode displayMode;
        Fuel fuel;
        std::uint8_t afrByte;
        bool warmingUp;
        const char *decimalSymbol;
        const char *title;
    };
    constexpr auto kAfr = DisplayMode::AirFuelRatio;
    constexpr auto kLambda = DisplayMode::Lambda;
    const Case cases[] = {
        {kAfr, Fuel::Petrol, 147, false, ".", " AFR = 14.7"},
        {kAfr, Fuel::Methanol, 147, false, ".", " AFR = 6.4"},
        {kAfr, Fuel::Propane, 147, false, ".", " AFR = 15.5"},
        {kLambda, Fuel::Petrol, 147, false, ".", " LAMBDA = 1.00"},
        {kLambda, Fuel::Methanol, 147, false, ".", " LAMBDA = 1.00"},
        {kAfr, Fuel::Petrol, 147, false, ",", " AFR = 14,7"},
        // Warm-up: the readout's own warm-up text, never the converted warm-up code (20.0,
        // 8.7, 21.1 or 1.36 would pass for readings).
        {kAfr, Fuel::Petrol, 254, true, ".", " AFR = 00.0"},
        {kAfr, Fuel::Methanol, 254, true, ".", " AFR = 00.0"},
        {kAfr, Fuel::Propane, 254, true, ".", " AFR = 00.0"},
        {kLambda, Fuel::Petrol, 254, true, ".", " LAMBDA = 00.0"},
        {kAfr, Fuel::Petrol, 254, true, ",", " AFR = 00.0"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.title);
        Rig rig(true, c.afrByte, kVolts12_5, 5, Units{c.displayMode, c.fuel});
        ASSERT_EQ(rig.view.warmupMessageVisible, c.warmingUp);
        rig.view.active = false;
        rig.regional.decimalSymbol = c.decimalSymbol;

        rig.tick();

        EXPECT_EQ(rig.view.title(), c.title);
        if (c.warmingUp) {
            EXPECT_EQ(rig.view.digitalText, "00.0") << "the readout itself shows no value";
        }
    }
}

// In the background the title follows the reading on every tick, also after the link was
// lost; the first tick after activation restores the idle title.
TEST_F(ReadoutTick, TitleFollowsReadingAndReturnsOnActivation)
{
    m_view.active = false;
    watchdogTick();
    EXPECT_EQ(m_view.title(), " AFR = 14.7");
    EXPECT_EQ(m_view.titleChanges, 1);

    watchdogTick();
    EXPECT_EQ(m_view.title(), " AFR = 14.7");

    m_rig.receive(136, kVolts12_5);
    watchdogTick();
    EXPECT_EQ(m_view.title(), " AFR = 13.6");

    m_rig.receive(160, kVolts12_5);
    m_rig.watchdogTicks(4);
    ASSERT_EQ(m_view.lampOf(Lamp::Online), LampColour::Green);
    watchdogTick(); // the link is lost on this tick
    ASSERT_EQ(m_view.lampOf(Lamp::Online), LampColour::Off);
    EXPECT_EQ(m_view.title(), " AFR = 16.0");

    const int changes = m_view.titleChanges;
    m_view.active = true;
    watchdogTick();
    EXPECT_EQ(m_view.title(), "Brolin UEGO");
    EXPECT_EQ(m_view.titleChanges, changes + 1);

    watchdogTick();
    watchdogTick();
    EXPECT_EQ(m_view.title(), "Brolin UEGO");
    EXPECT_EQ(m_view.titleChanges, changes + 1);
}

TEST_F(ReadoutTick, ActiveApplicationNeverWritesTheTitle)
{
    for (int tick = 0; tick < 8; ++tick)
        watchdogTick();
    EXPECT_EQ(m_view.titleChanges, 0);
    EXPECT_EQ(m_view.title(), "Brolin UEGO");
}

// The low-voltage lamp at each sampled reading: red below 12.0 V, off above 12.1 V, unchanged
// in between.
TEST(LowVoltsLamp, FollowsTheSampledSupplyWithHysteresis)
{
    constexpr double kVoltsPerByte = 0.019607843 * 3.2;
    const struct
    {
        const char *name;
        double volts;
        LampColour before;
        LampColour after;
    } cases[] = {
        {"11.98 V from off", 11.98, LampColour::Off, LampColour::Red},
        {"11.98 V from red", 11.98, LampColour::Red, LampColour::Red},
        {"12.0 V keeps off", 12.0, LampColour::Off, LampColour::Off},
        {"12.0 V keeps red", 12.0, LampColour::Red, LampColour::Red},
        {"12.05 V keeps off", 12.05, LampColour::Off, LampColour::Off},
        {"12.05 V keeps red", 12.05, LampColour::Red, LampColour::Red},
        {"12.1 V keeps red", 12.1, LampColour::Red, LampColour::Red},
        {"12.11 V from red", 12.11, LampColour::Red, LampColour::Off},
        {"12.11 V from off", 12.11, LampColour::Off, LampColour::Off},
        {"nothing received", 0.0, LampColour::Off, LampColour::Red},
        {"volts byte 191", 191 * kVoltsPerByte, LampColour::Off, LampColour::Red},
        {"volts byte 192 keeps off", 192 * kVoltsPerByte, LampColour::Off, LampColour::Off},
        {"volts byte 192 keeps red", 192 * kVoltsPerByte, LampColour::Red, LampColour::Red},
        {"volts byte 193", 193 * kVoltsPerByte, LampColour::Red, LampColour::Off},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        Readout readout;
        Reading reading;
        reading.supplyVolts = c.before == LampColour::Red ? 11.0 : 12.5;
        readout.sampled(reading);
        reading.supplyVolts = c.volts;
        readout.sampled(reading);
        test::FakeView view;
        view.showReadout(readout.state());
        EXPECT_EQ(view.lampOf(Lamp::LowVolts), c.after);
    }
}

} // namespace
} // namespace uego
