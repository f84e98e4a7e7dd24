// The 250 ms readout tick: readout and voltage texts, the taskbar title and the link watchdog.

#include "view/Readout.h"

#include "Fakes.h"
#include "link/FrameDecoder.h"

#include <gtest/gtest.h>
#include <utility>
#include <vector>

namespace uego {
namespace {

using test::FakeView;
using test::ScriptedLink;

// Records every purge request with its flags; the scripted link counts only those that
// reach an open port.
class PurgeRecordingLink : public ScriptedLink
{
public:
    void PurgeBuffers(bool input, bool output) override
    {
        purges.emplace_back(input, output);
        ScriptedLink::PurgeBuffers(input, output);
    }
    std::vector<std::pair<bool, bool>> purges;
};

constexpr double kVoltsPerByte = 0.019607843 * 3.2;

class ReadoutTick : public ::testing::Test
{
protected:
    ReadoutTick()
    {
        // A controller streaming normal frames: petrol, air/fuel ratio, 14.7 at 12.5 V.
        state.PortOpen = true;
        state.OnlineCountdown = 5;
        state.DisplayMode = kDisplayAfr;
        state.FuelType = kFuelPetrol;
        state.AfrByte = 147;
        state.SupplyVolts = 12.549;
        link.open = true;
        view.title_ = kIdleTitle;
    }

    void Tick() { OnlineTick(state, link, view, regional); }

    // Lights every lamp the watchdog switches and shows the warm-up message.
    void LightEverything()
    {
        view.SetLamp(Lamp::Online, LampColour::Green);
        view.SetLamp(Lamp::Warmup, LampColour::Green);
        view.SetLamp(Lamp::LowVolts, LampColour::Red);
        view.SetLamp(Lamp::LogToDisk, LampColour::Green);
        view.warmupMessageVisible = true;
        view.digitalEnabled = true;
        view.voltsEnabled = true;
    }

    void ExpectLinkLostState() const
    {
        EXPECT_EQ(view.LampOf(Lamp::Online), LampColour::Off);
        EXPECT_EQ(view.LampOf(Lamp::Warmup), LampColour::Off);
        EXPECT_EQ(view.LampOf(Lamp::LowVolts), LampColour::Off);
        EXPECT_EQ(view.LampOf(Lamp::LogToDisk), LampColour::Green) << "not a link lamp";
        EXPECT_FALSE(view.digitalEnabled);
        EXPECT_FALSE(view.voltsEnabled);
        EXPECT_FALSE(view.warmupMessageVisible);
    }

    MonitorState state;
    PurgeRecordingLink link;
    FakeView view;
    RegionalSettings regional;
};

// One tick from each state of the link, starting from a window with every lamp lit, both
// readouts enabled and the previous texts still shown.
TEST_F(ReadoutTick, OneTickByLinkState)
{
    struct Case
    {
        const char *name;
        bool portOpen;
        bool warmingUp;
        int countdown;
        std::uint8_t afrByte;
        double volts;
        int countdownAfter;
        const char *digitalText;
        const char *voltsText;
        bool linkLost; // lamps off, readouts greyed, one input purge
        bool digitalEnabled;
        bool voltsEnabled;
    };
    const Case cases[] = {
        {"port closed", false, false, 5, 147, 12.549, 4, "old", "old V", false, true, true},
        {"port closed, countdown out", false, false, 1, 147, 12.549, 0, "old", "old V", true, false,
         false},
        {"warming up", true, true, 5, 254, 12.549, 4, "00.0", "n/a ", false, false, false},
        {"live", true, false, 5, 147, 12.549, 4, "14.7", "12.5 V", false, true, true},
        {"live, last tick before loss", true, false, 2, 147, 12.549, 1, "14.7", "12.5 V", false,
         true, true},
        {"link lost", true, false, 1, 147, 12.549, 0, "14.7", "12.5 V", true, false, false},
        {"link lost, warming up", true, true, 0, 254, 12.549, 0, "00.0", "n/a ", true, false,
         false},
        {"open, nothing received", true, false, 0, 0, 0.0, 0, "10.0", "0.0 V", true, false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        state.PortOpen = c.portOpen;
        state.WarmingUp = c.warmingUp;
        state.OnlineCountdown = c.countdown;
        state.DisplayMode = kDisplayAfr;
        state.FuelType = kFuelPetrol;
        state.AfrByte = c.afrByte;
        state.SupplyVolts = c.volts;
        link = PurgeRecordingLink{};
        link.open = c.portOpen;
        view = FakeView{};
        LightEverything();
        view.digitalText = "old";
        view.voltsText = "old V";

        Tick();

        EXPECT_EQ(state.OnlineCountdown, c.countdownAfter);
        EXPECT_EQ(view.digitalText, c.digitalText);
        EXPECT_EQ(view.voltsText, c.voltsText);
        EXPECT_EQ(view.digitalEnabled, c.digitalEnabled);
        EXPECT_EQ(view.voltsEnabled, c.voltsEnabled);
        if (c.linkLost) {
            ExpectLinkLostState();
            ASSERT_EQ(link.purges.size(), 1u);
            EXPECT_EQ(link.purges[0], std::make_pair(true, false)) << "input only";
        } else {
            EXPECT_EQ(view.LampOf(Lamp::Online), LampColour::Green);
            EXPECT_EQ(view.LampOf(Lamp::Warmup), LampColour::Green);
            EXPECT_EQ(view.LampOf(Lamp::LowVolts), LampColour::Red);
            EXPECT_TRUE(view.warmupMessageVisible);
            EXPECT_TRUE(link.purges.empty());
        }
        EXPECT_EQ(view.titleWrites, 0) << "application active: title untouched";
    }
}

// The texts of a live readout for each fuel and display type, and the voltage texts.
TEST_F(ReadoutTick, LiveTexts)
{
    struct Case
    {
        std::int32_t displayMode;
        std::int32_t fuel;
        std::uint8_t afrByte;
        double volts;
        const char *decimalSymbol;
        const char *digitalText;
        const char *voltsText;
    };
    const Case cases[] = {
        {kDisplayAfr, kFuelPetrol, 147, 12.549, ".", "14.7", "12.5 V"},
        {kDisplayAfr, kFuelMethanol, 147, 12.549, ".", "6.4", "12.5 V"},
        {kDisplayAfr, kFuelPropane, 147, 12.549, ".", "15.5", "12.5 V"},
        {kDisplayLambda, kFuelPetrol, 147, 12.549, ".", "1.00", "12.5 V"},
        {kDisplayLambda, kFuelPropane, 147, 12.549, ".", "1.00", "12.5 V"},
        {kDisplayAfr, kFuelPetrol, 0, 0.0, ".", "10.0", "0.0 V"},
        {kDisplayLambda, kFuelPetrol, 0, 0.0, ".", "0.68", "0.0 V"},
        // The highest voltage the decoder produces, just under 16.
        {kDisplayAfr, kFuelPetrol, 147, 255 * kVoltsPerByte, ".", "14.7", "16.0 V"},
        {kDisplayLambda, kFuelPetrol, 147, 255 * kVoltsPerByte, ".", "1.00", "16.0 V"},
        {kDisplayAfr, kFuelPetrol, 147, 9.41, ".", "14.7", "9.4 V"},
        {kDisplayAfr, kFuelPetrol, 147, 0.0627, ".", "14.7", "0.1 V"},
        {kDisplayAfr, kFuelPetrol, 147, 12.549, ",", "14,7", "12,5 V"},
        {kDisplayLambda, kFuelPetrol, 147, 12.549, ",", "1,00", "12,5 V"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "mode " << c.displayMode << " fuel " << c.fuel << " byte " << int(c.afrByte)
                     << " volts " << c.volts << " symbol '" << c.decimalSymbol << "'");
        state.DisplayMode = c.displayMode;
        state.FuelType = c.fuel;
        state.AfrByte = c.afrByte;
        state.SupplyVolts = c.volts;
        state.OnlineCountdown = 5;
        regional.DecimalSymbol = c.decimalSymbol;

        Tick();

        EXPECT_EQ(view.digitalText, c.digitalText);
        EXPECT_EQ(view.voltsText, c.voltsText);
    }
}

// A live tick writes the texts but leaves the enabled states to the frame decoder.
TEST_F(ReadoutTick, LiveTickLeavesEnabledStatesAlone)
{
    for (bool enabled : {false, true}) {
        view.digitalEnabled = enabled;
        view.voltsEnabled = !enabled;
        state.OnlineCountdown = 5;
        Tick();
        EXPECT_EQ(view.digitalEnabled, enabled);
        EXPECT_EQ(view.voltsEnabled, !enabled);
    }
}

TEST_F(ReadoutTick, WarmupShowsPlaceholdersInBothDisplayTypes)
{
    state.WarmingUp = true;
    state.AfrByte = 254;
    for (std::int32_t mode : {kDisplayAfr, kDisplayLambda}) {
        SCOPED_TRACE(mode);
        state.DisplayMode = mode;
        state.OnlineCountdown = 5;
        view.digitalEnabled = true;
        view.voltsEnabled = true;
        view.SetLamp(Lamp::Warmup, LampColour::Green);
        view.warmupMessageVisible = true;

        Tick();

        EXPECT_EQ(view.digitalText, "00.0");
        EXPECT_EQ(view.voltsText, "n/a ");
        EXPECT_FALSE(view.digitalEnabled);
        EXPECT_FALSE(view.voltsEnabled);
        EXPECT_EQ(view.LampOf(Lamp::Warmup), LampColour::Green);
        EXPECT_TRUE(view.warmupMessageVisible);
    }
}

// A receive reloads the countdown to 5; the fifth tick after it declares the link lost, and
// every later tick repeats the whole step, purging the input again each time.
TEST_F(ReadoutTick, WatchdogTiming)
{
    LightEverything();
    link.FeedBytes({0x22, 0x93});

    for (int tick = 1; tick <= 4; ++tick) {
        SCOPED_TRACE(tick);
        Tick();
        EXPECT_EQ(state.OnlineCountdown, 5 - tick);
        EXPECT_EQ(view.LampOf(Lamp::Online), LampColour::Green);
        EXPECT_TRUE(view.digitalEnabled);
        EXPECT_TRUE(link.purges.empty());
    }

    Tick();
    EXPECT_EQ(state.OnlineCountdown, 0);
    ExpectLinkLostState();
    EXPECT_EQ(link.purges.size(), 1u);
    EXPECT_EQ(link.inputPurges, 1);
    EXPECT_TRUE(link.script.empty()) << "unread input discarded";
    EXPECT_EQ(view.digitalText, "14.7") << "the caption stays, greyed";
    EXPECT_EQ(view.voltsText, "12.5 V");

    for (int later = 1; later <= 3; ++later) {
        SCOPED_TRACE(later);
        LightEverything(); // whatever lit them, the lost link puts them out again
        link.FeedBytes({0x22});
        Tick();
        EXPECT_EQ(state.OnlineCountdown, 0) << "never below zero";
        ExpectLinkLostState();
        EXPECT_EQ(link.inputPurges, 1 + later);
        EXPECT_TRUE(link.script.empty());
        EXPECT_EQ(view.digitalText, "14.7") << "still written from the last frame";
    }

    // Bytes arrive again: the decoder reloads the countdown and lights the lamp.
    state.OnlineCountdown = 5;
    view.SetLamp(Lamp::Online, LampColour::Green);
    view.digitalEnabled = true;
    Tick();
    EXPECT_EQ(view.LampOf(Lamp::Online), LampColour::Green);
    EXPECT_TRUE(view.digitalEnabled);
    EXPECT_EQ(link.inputPurges, 4);
}

// A line that carries only noise (the wrong baud rate, another device): the decoder takes
// no frame from it, so the fifth tick after the last good frame declares the link lost and
// every later tick keeps it lost, whatever keeps arriving.
TEST_F(ReadoutTick, NoiseOnlyLineIsLostOnTheFifthTick)
{
    constexpr int T = ScriptedLink::kTimeout;
    const std::vector<std::vector<int>> noise = {
        std::vector<int>(20, 0x55),  // no sync at all
        {0x22, 0x93, 0xC8, 0x83},    // bad check
        {0x22, 0x9F, T, T},          // cut short where the repeat would pass the check
        {0x11, 0x22, 0x93, 0x25, T}, // likewise
    };
    LightEverything();
    state.OnlineCountdown = 0;
    link.FeedBytes({0x22, 0x93, 0xC8, 0x82});
    ReceiveFrame(state, link, view);
    ASSERT_EQ(state.OnlineCountdown, 5);

    for (int tick = 1; tick <= 8; ++tick) {
        SCOPED_TRACE(tick);
        for (const std::vector<int> &bytes : noise) {
            link.Feed(bytes);
            ReceiveFrame(state, link, view);
        }
        Tick();
        if (tick < 5) {
            EXPECT_EQ(view.LampOf(Lamp::Online), LampColour::Green);
            EXPECT_TRUE(view.digitalEnabled);
        } else {
            ExpectLinkLostState();
            EXPECT_EQ(view.digitalText, "14.7") << "the last good reading, greyed";
        }
    }
}

// Port open, controller silent: each tick writes the lowest reading and 0.0 V, then greys
// both and leaves every lamp off.
TEST_F(ReadoutTick, PortOpenNothingReceived)
{
    state.OnlineCountdown = 0;
    state.AfrByte = 0;
    state.SupplyVolts = 0.0;
    for (std::int32_t mode : {kDisplayAfr, kDisplayLambda}) {
        state.DisplayMode = mode;
        for (int tick = 0; tick < 3; ++tick) {
            Tick();
            EXPECT_EQ(view.digitalText, mode == kDisplayAfr ? "10.0" : "0.68");
            EXPECT_EQ(view.voltsText, "0.0 V");
            EXPECT_FALSE(view.digitalEnabled);
            EXPECT_FALSE(view.voltsEnabled);
            for (Lamp lamp : {Lamp::Online, Lamp::Warmup, Lamp::LowVolts})
                EXPECT_EQ(view.LampOf(lamp), LampColour::Off);
        }
    }
}

// While the port is closed the readout, the voltage text and the title are never touched;
// the countdown still runs down and the link-lost step runs on every tick.
TEST_F(ReadoutTick, PortClosedTouchesNoTextAndNoTitle)
{
    state.PortOpen = false;
    link.open = false;
    LightEverything();
    view.active = false;
    view.title_ = " AFR = 14.7";
    state.TitleShowsReading = true;
    view.digitalText = "14.7";
    view.voltsText = "12.5 V";

    for (int tick = 1; tick <= 7; ++tick) {
        Tick();
        EXPECT_EQ(state.OnlineCountdown, tick < 5 ? 5 - tick : 0);
    }
    EXPECT_EQ(view.titleWrites, 0);
    EXPECT_EQ(view.Title(), " AFR = 14.7");
    EXPECT_TRUE(state.TitleShowsReading);
    EXPECT_EQ(view.digitalText, "14.7");
    EXPECT_EQ(view.voltsText, "12.5 V");
    ExpectLinkLostState();
    EXPECT_EQ(link.purges.size(), 3u) << "requested on each tick at zero";
    EXPECT_EQ(link.inputPurges, 0) << "nothing to discard on a closed port";

    // Activated while still closed: the stale reading stays in the title.
    view.active = true;
    Tick();
    EXPECT_EQ(view.Title(), " AFR = 14.7");

    // Port open again: the first tick restores the idle title.
    state.PortOpen = true;
    link.open = true;
    Tick();
    EXPECT_EQ(view.Title(), kIdleTitle);
    EXPECT_FALSE(state.TitleShowsReading);
}

// The taskbar title while another application is active, for each fuel and display type;
// during warm-up it shows the converted warm-up code.
TEST_F(ReadoutTick, TitleWhileInactive)
{
    struct Case
    {
        std::int32_t displayMode;
        std::int32_t fuel;
        std::uint8_t afrByte;
        bool warmingUp;
        const char *decimalSymbol;
        const char *title;
    };
    const Case cases[] = {
        {kDisplayAfr, kFuelPetrol, 147, false, ".", " AFR = 14.7"},
        {kDisplayAfr, kFuelMethanol, 147, false, ".", " AFR = 6.4"},
        {kDisplayAfr, kFuelPropane, 147, false, ".", " AFR = 15.5"},
        {kDisplayLambda, kFuelPetrol, 147, false, ".", " LAMBDA = 1.00"},
        {kDisplayLambda, kFuelMethanol, 147, false, ".", " LAMBDA = 1.00"},
        {kDisplayAfr, kFuelPetrol, 147, false, ",", " AFR = 14,7"},
        // Warm-up: the readout's own warm-up text, never the converted warm-up code (20.0,
        // 8.7, 21.1 or 1.36 would pass for readings).
        {kDisplayAfr, kFuelPetrol, 254, true, ".", " AFR = 00.0"},
        {kDisplayAfr, kFuelMethanol, 254, true, ".", " AFR = 00.0"},
        {kDisplayAfr, kFuelPropane, 254, true, ".", " AFR = 00.0"},
        {kDisplayLambda, kFuelPetrol, 254, true, ".", " LAMBDA = 00.0"},
        {kDisplayAfr, kFuelPetrol, 254, true, ",", " AFR = 00.0"},
    };
    view.active = false;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.title);
        state.DisplayMode = c.displayMode;
        state.FuelType = c.fuel;
        state.AfrByte = c.afrByte;
        state.WarmingUp = c.warmingUp;
        state.OnlineCountdown = 5;
        regional.DecimalSymbol = c.decimalSymbol;

        Tick();

        EXPECT_EQ(view.Title(), c.title);
        EXPECT_TRUE(state.TitleShowsReading);
        if (c.warmingUp) {
            EXPECT_EQ(view.digitalText, "00.0") << "the readout itself shows no value";
        }
    }
}

// In the background the title is written on every tick and follows the reading, also after
// the link was lost; the first tick after activation restores the idle title, once.
TEST_F(ReadoutTick, TitleFollowsReadingAndReturnsOnActivation)
{
    view.active = false;
    Tick();
    EXPECT_EQ(view.Title(), " AFR = 14.7");
    EXPECT_EQ(view.titleWrites, 1);

    Tick();
    EXPECT_EQ(view.titleWrites, 2) << "set again although unchanged";

    state.AfrByte = 136;
    Tick();
    EXPECT_EQ(view.Title(), " AFR = 13.6");

    state.OnlineCountdown = 1;
    state.AfrByte = 160;
    Tick(); // the link is lost on this tick
    EXPECT_EQ(view.Title(), " AFR = 16.0");
    EXPECT_TRUE(state.TitleShowsReading);

    const int writes = view.titleWrites;
    view.active = true;
    Tick();
    EXPECT_EQ(view.Title(), kIdleTitle);
    EXPECT_FALSE(state.TitleShowsReading);
    EXPECT_EQ(view.titleWrites, writes + 1);

    Tick();
    Tick();
    EXPECT_EQ(view.titleWrites, writes + 1) << "idle title written once";
}

TEST_F(ReadoutTick, ActiveApplicationNeverWritesTheTitle)
{
    for (int tick = 0; tick < 8; ++tick)
        Tick();
    EXPECT_EQ(view.titleWrites, 0);
    EXPECT_EQ(view.Title(), kIdleTitle);
    EXPECT_FALSE(state.TitleShowsReading);
}

} // namespace
} // namespace uego
